#pragma once
#include <QPointer>
#include <QWidget>

class QFrame;
class QLabel;

// The splash: the start-up window, and the About box.
class frmSplash : public QWidget {
    Q_OBJECT
public:
    static void start();          // the program's start: load the splash, then show it
    static void showModeless();   // Help > About
    static frmSplash* instance();
    static bool isLoaded();
    void setVisible(bool visible) override;

    // The three lines of the maker's postal address, joined by Load with CR LF.
    static const char* const kAddressLines[3];

protected:
    void showEvent(QShowEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    frmSplash();
    void buildControls();
    QLabel* addLabel(const char* name, int left, int top, int width, int height, Qt::Alignment align,
                     double pointSize, bool bold, bool italic, bool autoSize);

    // Event handlers.
    void Form_Load();
    void Form_Click();
    void Frame1_Click();
    void Form_KeyPress();
    // Ends the press begun on `surface`; true when the release makes it a click there.
    bool endPress(const QWidget* surface, const QMouseEvent* release);

    QFrame* Frame1 = nullptr;
    QLabel* imgLogo = nullptr;
    QLabel* lblCompanyProduct = nullptr;
    QLabel* lblProductName = nullptr;
    QLabel* lblVersion = nullptr;
    QLabel* lblPlatform = nullptr;
    QLabel* lblCompany = nullptr;
    QLabel* lblCopyright = nullptr;
    QLabel* lblWarning = nullptr;
    QLabel* lblLicenseTo = nullptr;
    QLabel* lblAddress = nullptr;

    // A click is a press and a release on the same surface (the window or the frame).
    QWidget* m_pressedOn = nullptr;

    static QPointer<frmSplash> s_instance;
};
