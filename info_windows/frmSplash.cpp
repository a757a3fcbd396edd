#include "info_windows/frmSplash.h"

#include "game/frmTarnquill.h"

QPointer<frmSplash> frmSplash::s_instance;

frmSplash* frmSplash::instance()
{
    if (!s_instance) {
        s_instance = new frmSplash;
        s_instance->Form_Load();
    }
    return s_instance;
}

bool frmSplash::isLoaded()
{
    return !s_instance.isNull();
}

void frmSplash::start()
{
    showModeless();
}

void frmSplash::showModeless()
{
    frmSplash* s = instance();
    s->show();
    s->raise();
    s->activateWindow();
}

frmSplash::frmSplash()
{
    setObjectName(QStringLiteral("frmSplash"));
    setAttribute(Qt::WA_DeleteOnClose);
}

void frmSplash::Form_Load()
{
    frmTarnquill::instance()->show();
}
