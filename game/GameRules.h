#pragma once
#include "game/GameState.h"
#include "game/Random.h"

#include <QString>

// What the rules change on screen. The game window implements it; tests and benchmarks
// use their own, so the rules run without any window.
class GameView {
public:
    enum class Button { New, Shuffle, Aces };

    virtual ~GameView() = default;
    // Gives cell `slot` the face of `card`, or the gap look for kGap.
    virtual void setCellPicture(Integer slot, Integer card) = 0;
    virtual void setDealCaption(const QString& caption) = 0;
    virtual void showDealLabel() = 0;
    virtual void setButtonEnabled(Button button, bool enabled) = 0;
    // A modal box with one OK button and no icon; returns when the player closed it.
    virtual void showMessage(const QString& text, const QString& caption) = 0;
};

// The rules of the game over its state: deals with kept runs, New Game, the rating,
// the moves and Clear Aces, and the quit message.
class GameRules {
public:
    GameRules(GameState& state, GameView& view, RandomSource& random);

    Integer RandomInt(const Integer& intLoVal, const Integer& intHiVal);
    void SubSeq(Integer i);
    void deal();           // Shuffle, and the deal that New Game makes
    void cmdNew_Click();   // New Game
    void subRank();        // the rating
    void clearAces();

    // One move by drag and drop. mouseDown returns whether a drag is to begin.
    bool mouseDown(Integer index, Integer button);
    void dragOver(Integer index);
    void dragDrop();

    // The quit dialog's message for the present deal counter; stored in strMessage.
    const QString& chooseQuitMessage();

    static QString rankMessage(Integer dealNo, int keptCount);
    static QString quitMessage(Integer dealNo);
    static QString dealCaption(Integer dealNo);
    int keptCount() const;

    static constexpr Integer kLeftButton = 1;

private:
    GameState& m_s;
    GameView& m_view;
    RandomSource& m_random;
};
