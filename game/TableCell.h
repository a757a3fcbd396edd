#pragma once
#include "game/Types.h"

#include <QWidget>

class CellDrag;

// One picture cell of the table (an element of the control array Image1). It stretches its
// picture, a card face or none, over its whole rectangle, and reports mouse presses to the
// game window by index. Its accessible name always says what it shows.
class TableCell : public QWidget {
    Q_OBJECT
public:
    TableCell(Integer index, CellDrag& drag, QWidget* parent);

    Integer index() const { return m_index; }
    // kNoCard or kGap: no picture (the gap look); 0..51: that card's face.
    void setPicture(Integer card);
    Integer picture() const { return m_card; }

    void Drag();  // begins a manual drag of this cell, from where it was pressed

signals:
    void mouseDown(Integer index, Integer button, Integer shift, float x, float y);

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    Integer m_index;
    Integer m_card = kNoCard;
    CellDrag& m_drag;
    QPoint m_pressedAt;          // global position of the press being reported
    bool m_inPress = false;
};
