#include "game/frmNewOld.h"

#include <QLabel>

QPointer<frmNewOld> frmNewOld::s_instance;

frmNewOld* frmNewOld::instance()
{
    if (!s_instance) {
        s_instance = new frmNewOld;
        s_instance->Form_Load();
    }
    return s_instance;
}

bool frmNewOld::isLoaded()
{
    return !s_instance.isNull();
}

frmNewOld::frmNewOld()
{
    setObjectName(QStringLiteral("frmNewOld"));
    setAttribute(Qt::WA_DeleteOnClose);
    lblNewOld = new QLabel(this);
    lblNewOld->setObjectName(QStringLiteral("lblNewOld"));
}

void frmNewOld::Form_Load()
{
}

void frmNewOld::showModeless()
{
    show();
    raise();
    activateWindow();
}
