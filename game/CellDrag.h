#pragma once
#include "game/Types.h"

#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>
#include <memory>

class QMouseEvent;
class QWidget;
class TableCell;

// The manual drag of a table cell. A drag begins only when asked for; while it runs the
// cell under the pointer gets DragOver when the pointer enters it, moves over it or leaves
// it, and a release over a cell gives that cell a DragOver and then DragDrop. A release
// anywhere else (the table's background, a button, the deal label, another window or
// outside) raises nothing. An outline of the dragged cell follows the pointer meanwhile.
//
// While a drag runs it holds the mouse: every move and the left release go to the drag,
// whichever window or widget Qt delivers them to (or none), so the drag ends at the
// release wherever it happens and no other control reacts to the dragging pointer.
class CellDrag : public QObject {
    Q_OBJECT
public:
    enum State : Integer { Enter = 0, Leave = 1, Over = 2 };

    explicit CellDrag(QWidget* table);
    ~CellDrag() override;

    // Begins a drag of `source`, pressed at `globalPos`.
    void begin(TableCell* source, QPoint globalPos);
    bool active() const { return !m_source.isNull(); }

    // The table cell 0..51 shown at `globalPos`, or null (another window, or not a cell).
    TableCell* cellAt(QPoint globalPos) const;
    // The outline that follows the pointer, in the table's coordinates (it may reach
    // beyond the table, and the window); hidden when no drag runs. It is a frame
    // kOutlineWidth pixels wide.
    QRect outlineRect() const;
    bool outlineVisible() const;
    static constexpr int kOutlineWidth = 2;

signals:
    void dragOver(Integer index, Integer state);
    void dragDrop(Integer index);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Seen {
        QEvent::Type type = QEvent::None;
        quint64 timestamp = 0;
        QPoint globalPos;
        bool operator==(const Seen&) const = default;
    };

    bool handle(const QMouseEvent* event);  // returns whether widgets are kept from it
    void track(QPoint globalPos);
    void release(QPoint globalPos);
    void end();

    QWidget* m_table;
    QPointer<TableCell> m_source;
    TableCell* m_over = nullptr;
    QPoint m_pressOffset;  // pointer position within the source cell
    class Outline;
    std::unique_ptr<Outline> m_outline;
    Seen m_seenAtWindow;  // the latest mouse event taken at a top-level window
};
