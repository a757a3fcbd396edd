#pragma once
#include "game/Types.h"

#include <QString>
#include <array>

// Everything the game knows; it lives in the game window for the whole run.
struct GameState {
    std::array<Integer, kSlots> intBoard{};   // card index or gap per slot
    std::array<Integer, kSlots> intKeep{};    // card the latest deal left in place, else -1
    std::array<Integer, 4> intAceSlot{};      // slot of each suit's Ace after the latest deal
    Integer intDealNo = 0;                    // 1 before a game's first deal, n + 1 after its n-th
    Integer intFromSlot = 0;
    Integer intFromCard = 0;
    Integer intToSlot = 0;
    Integer intToCard = 0;
    Integer intLeftCard = 0;
    Boolean blnGoodMove = False;
    QString strMessage;
    QString strGameTitle;
};
