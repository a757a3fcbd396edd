#pragma once
// Board fixtures: building tables of cards, putting them into a game (rules-only or the
// real window), and checking the invariants every deal must leave.
#include "game/CardFace.h"
#include "game/GameState.h"
#include "game/TableCell.h"
#include "game/frmTarnquill.h"
#include "support/RecordingView.h"

#include <QString>
#include <algorithm>
#include <array>
#include <initializer_list>
#include <numeric>
#include <set>
#include <vector>

namespace testsupport {

using Board = std::array<Integer, kSlots>;

inline constexpr Integer card(int suit, int rank) { return static_cast<Integer>(suit * 13 + rank - 1); }
inline constexpr int slot(int row, int column) { return row * kColumns + column; }

// Every card 0..51 in slot order.
inline Board sortedBoard()
{
    Board b;
    std::iota(b.begin(), b.end(), Integer(0));
    return b;
}

// A board where the listed slots hold the listed cards (kGap for a gap) and every other
// slot holds one of the remaining cards, in an order that starts no run of its own: no
// first cell gets a Two and no card is one above its left neighbour. Cards in `absent` are
// left off the table (the Aces after Clear Aces); the caller places as many gaps.
using Placement = std::vector<std::pair<int, Integer>>;

inline Board boardWith(const Placement& placed, const std::vector<Integer>& absent = {})
{
    Board b;
    b.fill(kNoCard);
    std::vector<bool> used(kSlots + 1, false);
    for (Integer c : absent)
        used[c] = true;
    for (auto [s, c] : placed) {
        b[s] = c;
        used[c] = true;
    }
    // Remaining cards in descending order never form an ascending pair among themselves;
    // place each into the next free slot, skipping Twos at first cells and a card that
    // would follow its left neighbour, by trying candidates in order.
    std::vector<Integer> rest;
    for (Integer c = kSlots - 1; c >= 0; --c)
        if (!used[c])
            rest.push_back(c);
    for (int s = 0; s < kSlots; ++s) {
        if (b[s] != kNoCard)
            continue;
        auto ok = [&](Integer c) {
            if (s % kColumns == 0 && isTwo(c))
                return false;
            if (s > 0 && b[s - 1] != kNoCard && c == b[s - 1] + 1)
                return false;
            if (s + 1 < kSlots && b[s + 1] != kNoCard && b[s + 1] == c + 1)
                return false;
            return true;
        };
        auto it = std::find_if(rest.begin(), rest.end(), ok);
        if (it == rest.end())
            it = rest.begin();
        b[s] = *it;
        rest.erase(it);
    }
    return b;
}

// Puts `board` into a rules-only game: state and the view's pictures.
inline void putBoard(GameState& s, RecordingView& view, const Board& board)
{
    s.intBoard = board;
    for (int i = 0; i < kSlots; ++i)
        view.pictures[i] = board[i] == kGap ? kGap : board[i];
}

// Puts `board` into the game window's state and cells, as a run of deals and moves would
// have left them.
inline void putBoard(frmTarnquill& w, const Board& board)
{
    w.state().intBoard = board;
    for (int i = 0; i < kSlots; ++i)
        w.cell(i)->setPicture(board[i]);
}

// Slots the deal must keep for `board`, computed straight from the rule: for each first
// cell holding a Two, that slot and every following slot while each card is one above the
// card before it, stopping at the end of the table; a trailing gap is not kept.
inline std::set<int> expectedKept(const Board& board)
{
    std::set<int> kept;
    for (int first = 0; first < kSlots; first += kColumns) {
        if (!isTwo(board[first]))
            continue;
        int s = first;
        kept.insert(s);
        while (s + 1 < kSlots && board[s + 1] == board[s] + 1 && board[s + 1] != kGap)
            kept.insert(++s);
    }
    return kept;
}

// Checks everything a finished deal must leave; returns an empty string when all holds,
// else a description of the first fault (so table-driven tests can report the case).
inline QString dealFault(const GameState& s, const Board& before, const std::set<int>& kept)
{
    std::array<int, kSlots> seen{};
    for (int i = 0; i < kSlots; ++i) {
        const Integer c = s.intBoard[i];
        if (c < 0 || c >= kSlots)
            return QStringLiteral("slot %1 holds %2").arg(i).arg(c);
        if (seen[c]++)
            return QStringLiteral("card %1 twice").arg(c);
    }
    for (int suit = 0; suit < 4; ++suit)
        if (s.intBoard[s.intAceSlot[suit]] != suit * 13)
            return QStringLiteral("intAceSlot(%1) = %2 holds %3").arg(suit).arg(s.intAceSlot[suit]).arg(s.intBoard[s.intAceSlot[suit]]);
    for (int i = 0; i < kSlots; ++i) {
        const bool k = kept.count(i) != 0;
        if (k && (s.intKeep[i] != before[i] || s.intBoard[i] != before[i]))
            return QStringLiteral("kept slot %1: keep %2 board %3, was %4").arg(i).arg(s.intKeep[i]).arg(s.intBoard[i]).arg(before[i]);
        if (!k && s.intKeep[i] != kNoCard)
            return QStringLiteral("slot %1 not kept but intKeep = %2").arg(i).arg(s.intKeep[i]);
    }
    return {};
}

// The drag variables in the order intFromSlot, intFromCard, intToSlot, intToCard, intLeftCard.
using DragVars = std::array<Integer, 5>;

// Whether the drag variables hold `want` (by default all -1, as every drop on a cell leaves
// them); returns an empty string when they do, else what they hold.
inline QString dragVarsFault(const GameState& s, const DragVars& want = {-1, -1, -1, -1, -1})
{
    const DragVars got{s.intFromSlot, s.intFromCard, s.intToSlot, s.intToCard, s.intLeftCard};
    if (got == want)
        return {};
    return QStringLiteral("drag variables %1 %2 %3 %4 %5").arg(got[0]).arg(got[1]).arg(got[2]).arg(got[3]).arg(got[4]);
}

// Cards first, first + 1, ... in consecutive slots from `at`, added to `more`.
inline Placement run(int at, int first, int length, Placement more = {})
{
    for (int k = 0; k < length; ++k)
        more.push_back({at + k, Integer(first + k)});
    return more;
}

// The four Aces' cards.
inline const std::vector<Integer> kAceCards{0, 13, 26, 39};

// Each cell 0..51 of the window shows what its slot holds: picture and accessible name.
inline QString cellFault(frmTarnquill& w)
{
    for (int i = 0; i < kSlots; ++i) {
        const Integer c = w.state().intBoard[i];
        const TableCell* cell = w.cell(i);
        const Integer want = c == kGap ? kNoCard : c;
        const QString name = c == kGap ? QStringLiteral("Gap") : QString::fromLatin1(cardName(c));
        if (cell->picture() != want || cell->accessibleName() != name)
            return QStringLiteral("cell %1 shows %2 \"%3\", slot holds %4")
                .arg(i).arg(cell->picture()).arg(cell->accessibleName()).arg(c);
    }
    return {};
}

} // namespace testsupport
