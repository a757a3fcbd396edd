#pragma once
#include <cstdint>

// The game counts in 16-bit Integers and keeps Booleans as -1 / 0.
using Integer = std::int16_t;
using Boolean = std::int16_t;

inline constexpr Boolean True = -1;
inline constexpr Boolean False = 0;

inline constexpr Integer kSlots = 52;   // 4 rows of 13
inline constexpr Integer kColumns = 13;
inline constexpr Integer kGap = 52;     // an empty table cell
inline constexpr Integer kNoCard = -1;  // nothing placed / not kept

// Card index = suit * 13 + rank - 1, suits Spades, Clubs, Diamonds, Hearts.
constexpr bool isTwo(Integer card) { return card == 1 || card == 14 || card == 27 || card == 40; }
constexpr bool isAce(Integer card) { return card == 0 || card == 13 || card == 26 || card == 39; }
constexpr bool isFirstColumn(Integer slot) { return slot % kColumns == 0; }
