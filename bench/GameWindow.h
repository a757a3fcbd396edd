#pragma once
// The real game window for the window benchmarks: loaded with the clock's random draws,
// shown and exposed, with the program's end made harmless.
#include "game/Program.h"
#include "game/Random.h"
#include "game/frmTarnquill.h"

#include <QCoreApplication>
#include <QTest>
#include <memory>

namespace bench {

inline frmTarnquill* openGameWindow()
{
    setEndProgramHandler([] {});
    frmTarnquill* w = frmTarnquill::load(std::make_unique<ClockRandom>());
    w->show();
    if (!QTest::qWaitForWindowExposed(w))
        qFatal("the game window was not exposed");
    QCoreApplication::processEvents();
    return w;
}

// The same after the first New Game, which has nothing to rate.
inline frmTarnquill* openDealtGameWindow()
{
    frmTarnquill* w = openGameWindow();
    w->cmdNew_Click();
    QCoreApplication::processEvents();
    return w;
}

} // namespace bench
