#pragma once
#include "game/Types.h"

#include <QObject>
#include <QPoint>
#include <QPointer>

class QWidget;
class TableCell;

// The manual drag of a table cell. A drag begins only when asked for; while it runs the
// cell under the pointer gets DragOver when the pointer enters it, moves over it or leaves
// it, and a release over a cell gives that cell a DragOver and then DragDrop. A release
// anywhere else (the table's background, a button, the deal label, another window or
// outside) raises nothing. An outline of the dragged cell follows the pointer meanwhile.
class CellDrag : public QObject {
    Q_OBJECT
public:
    enum State : Integer { Enter = 0, Leave = 1, Over = 2 };

    explicit CellDrag(QWidget* table);

    void begin(TableCell* source);
    bool active() const { return !m_source.isNull(); }
    void moveTo(QPoint globalPos, Qt::MouseButtons buttons);
    void release(QPoint globalPos);
    void cancel();  // ends the drag as a release outside the table would

    TableCell* cellAt(QPoint globalPos) const;

signals:
    void dragOver(Integer index, Integer state);
    void dragDrop(Integer index);

private:
    void track(QPoint globalPos);
    void end();

    QWidget* m_table;
    QPointer<TableCell> m_source;
    TableCell* m_over = nullptr;
    QPoint m_pressOffset;  // pointer position within the source cell
    QWidget* m_outline = nullptr;
};
