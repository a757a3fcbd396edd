#pragma once
#include <QPointer>
#include <QWidget>

// The rules window: one paragraph on how the game is played.
class frmRules : public QWidget {
    Q_OBJECT
public:
    static void showModeless();   // Help > Game Play
    static frmRules* instance();
    static bool isLoaded();

private:
    frmRules();
    void Form_Load();

    static QPointer<frmRules> s_instance;
};
