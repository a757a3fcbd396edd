#pragma once
// A GameView that writes down what the rules show, in order, each step with the deal
// counter at that moment ("Aces on @2"); a run of picture writes is one step ("pictures").
#include "game/GameRules.h"
#include "support/TestRandom.h"

#include <QStringList>
#include <cstdint>

namespace testsupport {

class StepLog : public GameView {
public:
    explicit StepLog(const GameState& s) : m_s(s) {}

    QStringList steps;
    int pictures = 0;

    void setCellPicture(Integer, Integer) override
    {
        ++pictures;
        if (!m_inPictures)
            add(QStringLiteral("pictures"));
        m_inPictures = true;
    }
    void setDealCaption(const QString& caption) override { add(QStringLiteral("caption ") + caption); }
    void showDealLabel() override { add(QStringLiteral("label shown")); }
    void setButtonEnabled(Button b, bool on) override
    {
        static const char* const names[] = {"New", "Shuffle", "Aces"};
        add(QString::fromLatin1(names[int(b)]) + (on ? QStringLiteral(" on") : QStringLiteral(" off")));
    }
    void showMessage(const QString& text, const QString& caption) override
    {
        add(QStringLiteral("box %1 | %2").arg(caption, text));
    }

private:
    void add(const QString& what)
    {
        if (what != QLatin1String("pictures"))
            m_inPictures = false;
        steps << QStringLiteral("%1 @%2").arg(what).arg(m_s.intDealNo);
    }

    const GameState& m_s;
    bool m_inPictures = false;
};

// The steps `action` takes when it runs the rules over `s`, with a seeded random source.
template <typename Action>
StepLog logSteps(GameState& s, std::uint64_t seed, Action action)
{
    StepLog log(s);
    SeededRandom random(seed);
    GameRules rules(s, log, random);
    action(rules);
    return log;
}

} // namespace testsupport
