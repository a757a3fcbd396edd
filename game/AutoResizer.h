#pragma once
#include <QFont>
#include <QRect>
#include <QWidget>
#include <vector>

// Keeps every control of a form in proportion when the form is resized: places, sizes and
// fonts all scale with the form's client area, so a maximised window shows large cards.
// It is an invisible control of the form, like the others placed at design time.
class AutoResizer : public QWidget {
    Q_OBJECT
public:
    AutoResizer(QWidget* form, QSize designSize);

    // Records the design geometry and font of every control now on the form.
    void capture();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void apply(QSize clientSize);

    struct Control {
        QWidget* widget;
        QRect rect;
        QFont font;
    };
    QWidget* m_form;
    QSize m_design;
    std::vector<Control> m_controls;
    double m_fontScale = 1.0;  // fonts follow the smaller of the two scales
};
