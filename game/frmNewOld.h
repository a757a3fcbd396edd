#pragma once
#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

// The quit dialog: a remark on how far the game got, and New Game, Resume and Quit.
class frmNewOld : public QWidget {
    Q_OBJECT
public:
    static frmNewOld* instance();  // loads (and centres) the dialog when it is not loaded
    static bool isLoaded();
    void showModeless();

    QLabel* lblNewOld = nullptr;

private:
    frmNewOld();
    void Form_Load();

    static QPointer<frmNewOld> s_instance;
};
