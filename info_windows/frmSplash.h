#pragma once
#include <QPointer>
#include <QWidget>

// The splash: the start-up window, and the About box.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    static void start();          // the program's start: load the splash, then show it
    static void showModeless();   // Help > About
    static frmSplash* instance();
    static bool isLoaded();

private:
    frmSplash();
    void Form_Load();

    static QPointer<frmSplash> s_instance;
};
