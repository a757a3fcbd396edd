#pragma once
#include <QPointer>
#include <QRect>
#include <QSize>
#include <QWidget>

class QLabel;
class QPushButton;

// The quit dialog: a remark on how far the game got, and New Game, Resume and Quit.
// A top-level window with no owner, so the game window can cover it. It keeps no state
// of its own: the game window's Quit button sets the label's text before every showing.
class frmNewOld : public QWidget {
    Q_OBJECT
public:
    static frmNewOld* instance();  // loads (and centres) the dialog when it is not loaded
    static bool isLoaded();
    // Shows it, brings it to the front and gives New Game the focus.
    void showModeless();
    void setVisible(bool visible) override;

    // The label holds the message exactly as the game stores it (carriage return and
    // line feed included); the painter breaks the line there and draws nothing for the
    // carriage return.
    QLabel* lblNewOld = nullptr;
    QPushButton* cmdNewGame = nullptr;
    QPushButton* cmdResume = nullptr;
    QPushButton* cmdQuit = nullptr;

    static constexpr QSize kClientTwips{4860, 1575};
    static constexpr QRect kLabelTwips{1080, 120, 2640, 435};

private:
    frmNewOld();
    void Form_Load();
    void cmdNewGame_Click();
    void cmdResume_Click();
    void cmdQuit_Click();

    static QPointer<frmNewOld> s_instance;
};
