#pragma once
#include <QPointer>
#include <QString>
#include <QWidget>

class QLabel;

// The rules window: one paragraph on how the game is played.
class frmRules : public QWidget {
    Q_OBJECT
public:
    static void showModeless();   // Help > Game Play
    static frmRules* instance();
    static bool isLoaded();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    frmRules();
    void Form_Load();
    void Form_Click();

    QString strRules;
    QLabel* lblRules = nullptr;
    bool m_pressed = false;  // a click is a press and a release on the window itself

    static QPointer<frmRules> s_instance;
};
