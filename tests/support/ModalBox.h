#pragma once
// Watches for the next modal window (a message box opened with exec()), records what it
// shows, lets the test look at the game while it is open, then closes it with its first
// button. Create one before the action that opens the box.
#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QTimer>
#include <functional>

namespace testsupport {

class ModalBoxCloser : public QObject {
public:
    struct Seen {
        QString caption;
        QString text;
        QMessageBox::Icon icon = QMessageBox::NoIcon;
        QStringList buttons;  // texts of every button
        QList<QMessageBox::StandardButton> standardButtons;
        bool modal = false;
    };

    // `whileOpen` runs inside the box's event loop, before the box is closed.
    explicit ModalBoxCloser(std::function<void()> whileOpen = {}) : m_whileOpen(std::move(whileOpen))
    {
        m_timer.setInterval(0);
        connect(&m_timer, &QTimer::timeout, this, &ModalBoxCloser::poll);
        m_timer.start();
    }

    const QList<Seen>& seen() const { return m_seen; }
    int count() const { return int(m_seen.size()); }

private:
    void poll()
    {
        QWidget* w = QApplication::activeModalWidget();
        if (!w || w == m_last)
            return;
        m_last = w;
        Seen s;
        s.caption = w->windowTitle();
        s.modal = w->isModal();
        if (auto* box = qobject_cast<QMessageBox*>(w)) {
            s.text = box->text();
            s.icon = box->icon();
            for (QAbstractButton* b : box->buttons()) {
                s.buttons << b->text();
                s.standardButtons << box->standardButton(b);
            }
        }
        m_seen << s;
        if (m_whileOpen)
            m_whileOpen();
        if (auto* box = qobject_cast<QMessageBox*>(w); box && !box->buttons().isEmpty())
            box->buttons().first()->click();
        else if (auto* d = qobject_cast<QDialog*>(w))
            d->done(0);
        else
            w->close();
    }

    std::function<void()> m_whileOpen;
    QTimer m_timer;
    QPointer<QWidget> m_last;
    QList<Seen> m_seen;
};

} // namespace testsupport
