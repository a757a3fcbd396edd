#pragma once
#include <QFont>
#include <QPointF>
#include <QRect>
#include <QWidget>
#include <vector>

// Keeps the controls of a form in proportion when the form is resized: places, sizes and
// fonts all follow one scale factor, the smaller of the width and height ratios, so cards and
// buttons keep their shape, and the scaled layout stands centred in the form with the form's
// background around it. It is an invisible control of the form, like the others placed at
// design time.
class AutoResizer : public QWidget {
    Q_OBJECT
public:
    AutoResizer(QWidget* form, QSize designSize);

    // Records the design geometry and font of every control now on the form.
    void capture();

    double scale() const { return m_scale; }
    QPointF origin() const { return m_origin; }  // where the design's top left corner stands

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
    double m_scale = 1.0;
    QPointF m_origin;
};
