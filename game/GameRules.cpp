#include "game/GameRules.h"

#include <cmath>

GameRules::GameRules(GameState& state, GameView& view, RandomSource& random)
    : m_s(state), m_view(view), m_random(random)
{
}

Integer GameRules::RandomInt(const Integer& intLoVal, const Integer& intHiVal)
{
    m_random.reseedFromClock();
    const Integer n = static_cast<Integer>(intHiVal - intLoVal + 1);
    const double r = m_random.draw();
    double t = std::floor(r * n);
    if (t > n - 1)  // r is below 1, but r * n may round up to n for large spans
        t = n - 1;
    return static_cast<Integer>(t + intLoVal);
}

void GameRules::SubSeq(Integer i)
{
    if (i == kSlots - 1)
        return;
    if (m_s.intBoard[i + 1] == m_s.intBoard[i] + 1) {
        m_s.intKeep[i + 1] = m_s.intBoard[i + 1];
        SubSeq(static_cast<Integer>(i + 1));
    }
}

void GameRules::deal()
{
    std::array<Boolean, kSlots> blnUsed;

    // 1. Forget the previous deal's keeps.
    m_s.intKeep.fill(kNoCard);
    blnUsed.fill(False);

    // 2. Each row that starts with a Two keeps its run.
    for (Integer first = 0; first < kSlots; first += kColumns) {
        if (isTwo(m_s.intBoard[first])) {
            m_s.intKeep[first] = m_s.intBoard[first];
            SubSeq(first);
        }
    }

    // 3. A run after the King of Hearts takes in the gap behind it; drop that again.
    for (Integer slot = 0; slot < kSlots; ++slot) {
        if (m_s.intKeep[slot] == kGap)
            m_s.intKeep[slot] = kNoCard;
        if (m_s.intKeep[slot] != kNoCard)
            blnUsed[m_s.intKeep[slot]] = True;
    }

    // 4. Fill every slot: kept cards stay, free slots draw from the cards not yet placed.
    const Integer lo = 0;
    const Integer hi = 51;
    for (Integer slot = 0; slot < kSlots; ++slot) {
        Integer card = m_s.intKeep[slot];
        if (card == kNoCard) {
            card = RandomInt(lo, hi);
            while (blnUsed[card] == True)
                card = RandomInt(lo, hi);
            blnUsed[card] = True;
        }
        if (isAce(card))
            m_s.intAceSlot[card / kColumns] = slot;
        m_s.intBoard[slot] = card;
        m_view.setCellPicture(slot, card);
    }

    // 5. The deal label and the buttons.
    m_view.setDealCaption(dealCaption(m_s.intDealNo));
    m_view.showDealLabel();
    m_view.setButtonEnabled(GameView::Button::Aces, true);
    const bool lastDeal = m_s.intDealNo == 3;
    ++m_s.intDealNo;
    if (lastDeal)
        m_view.setButtonEnabled(GameView::Button::Shuffle, false);
}

QString GameRules::dealCaption(Integer dealNo)
{
    switch (dealNo) {
    case 1: return QStringLiteral("1st of 3 Tries");
    case 2: return QStringLiteral("2nd of 3 Tries");
    default: return QStringLiteral("last of 3 Tries - Good Luck");
    }
}

void GameRules::cmdNew_Click()
{
    if (m_s.intDealNo > 1) {
        subRank();
        m_s.intDealNo = 1;
    }
    m_s.intBoard.fill(kNoCard);
    deal();
    m_view.setButtonEnabled(GameView::Button::New, true);
    m_view.setButtonEnabled(GameView::Button::Shuffle, true);
    m_view.setButtonEnabled(GameView::Button::Aces, true);
}

int GameRules::keptCount() const
{
    int count = 0;
    for (Integer kept : m_s.intKeep)
        count += kept != kNoCard;
    return count;
}

QString GameRules::rankMessage(Integer dealNo, int count)
{
    if (dealNo < 3)
        return QStringLiteral("You're the boss!");
    if (count == 52)  // no deal can keep every card; kept for a perfect table
        return QStringLiteral("We have a WINNER!!");
    if (count >= 47)
        return QStringLiteral("Outstanding Job!");
    if (count > 39)
        return QStringLiteral("Pretty good effort there!");
    if (count > 26)
        return QStringLiteral("Over half way!");
    if (count > 13)
        return QStringLiteral("Almost half way!");
    return QStringLiteral("Better Luck next time!");
}

void GameRules::subRank()
{
    m_s.strMessage = rankMessage(m_s.intDealNo, m_s.intDealNo >= 3 ? keptCount() : 0);
    m_view.showMessage(m_s.strMessage, m_s.strGameTitle);
}

void GameRules::clearAces()
{
    for (Integer suit = 0; suit < 4; ++suit) {
        const Integer slot = m_s.intAceSlot[suit];
        m_s.intBoard[slot] = kGap;
        m_view.setCellPicture(slot, kGap);
    }
    m_view.setButtonEnabled(GameView::Button::Aces, false);
}

bool GameRules::mouseDown(Integer index, Integer button)
{
    if (button != kLeftButton)
        return false;
    m_s.intFromSlot = index;
    m_s.intFromCard = m_s.intBoard[m_s.intFromSlot];
    return true;
}

void GameRules::dragOver(Integer index)
{
    m_s.intToSlot = index;
    m_s.intToCard = m_s.intBoard[m_s.intToSlot];
}

void GameRules::dragDrop()
{
    m_s.blnGoodMove = False;
    // A deal or Clear Aces (by keyboard) can land while the mouse is still down; a source
    // slot that no longer holds the dragged card must not be moved, or a card would be
    // copied over another one.
    const bool sourceIntact = m_s.intFromSlot >= 0 && m_s.intBoard[m_s.intFromSlot] == m_s.intFromCard;
    if (m_s.intToCard == kGap && sourceIntact) {
        if (isFirstColumn(m_s.intToSlot)) {
            if (isTwo(m_s.intFromCard))
                m_s.blnGoodMove = True;
        } else {
            m_s.intLeftCard = m_s.intBoard[m_s.intToSlot - 1];
            if (m_s.intFromCard != kGap && m_s.intFromCard == m_s.intLeftCard + 1)
                m_s.blnGoodMove = True;
        }
    }
    if (m_s.blnGoodMove == True) {
        m_s.intBoard[m_s.intToSlot] = m_s.intFromCard;
        m_view.setCellPicture(m_s.intToSlot, m_s.intFromCard);
        m_s.intBoard[m_s.intFromSlot] = m_s.intToCard;
        m_view.setCellPicture(m_s.intFromSlot, kGap);
    }
    m_s.intToSlot = kNoCard;
    m_s.intToCard = kNoCard;
    m_s.intLeftCard = kNoCard;
    m_s.intFromSlot = kNoCard;
    m_s.intFromCard = kNoCard;
}

QString GameRules::quitMessage(Integer dealNo)
{
    switch (dealNo) {
    case 1: return QStringLiteral("Quitting already?");
    case 2: return QStringLiteral("You 've barely started, are you sure you want to quit?");
    case 3: return QStringLiteral("Not as easy as you thought, eh?\r\nAre you sure you want to quit?");
    default: return QStringLiteral("Ahh, come on!");
    }
}

const QString& GameRules::chooseQuitMessage()
{
    m_s.strMessage = quitMessage(m_s.intDealNo);
    return m_s.strMessage;
}
