#pragma once
// Finding a window's controls by name, and where a centred window belongs.
#include <QObject>
#include <QScreen>
#include <QString>
#include <QWidget>
#include <QtGlobal>

namespace testsupport {

// The named child of `parent`; a missing one ends the test run, since every check on it
// would fail for the same reason.
template <typename T = QWidget>
T* childOf(const QObject* parent, const QString& name)
{
    auto* c = parent->findChild<T*>(name);
    if (!c)
        qFatal("no child %s", qPrintable(name));
    return c;
}

// The top-left corner that puts `window`'s outer frame in the middle of its whole screen.
inline QPoint centredTopLeft(const QWidget& window)
{
    const QRect screen = window.screen()->geometry();
    const QSize outer = window.frameGeometry().size();
    return {screen.left() + qRound(screen.width() / 2.0 - outer.width() / 2.0),
            screen.top() + qRound(screen.height() / 2.0 - outer.height() / 2.0)};
}

} // namespace testsupport
