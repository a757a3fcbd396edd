#include "info_windows/frmRules.h"

QPointer<frmRules> frmRules::s_instance;

frmRules* frmRules::instance()
{
    if (!s_instance) {
        s_instance = new frmRules;
        s_instance->Form_Load();
    }
    return s_instance;
}

bool frmRules::isLoaded()
{
    return !s_instance.isNull();
}

void frmRules::showModeless()
{
    frmRules* r = instance();
    r->show();
    r->raise();
    r->activateWindow();
}

frmRules::frmRules()
{
    setObjectName(QStringLiteral("frmRules"));
    setAttribute(Qt::WA_DeleteOnClose);
}

void frmRules::Form_Load()
{
}
