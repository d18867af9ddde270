/*
 * Maps a roll to its prize row and segment, and a draw counter to its milestone, from fixed data.
 * A spin takes its upper bound from RollEnd and then looks the roll up with ForRoll. The ranges in
 * Getid, the bounds in RollEnd and the two milestone switches have to be changed in step with the
 * table and with each other.
 */
#include "meta/lottery/LotteryTable.h"

#include <array>

namespace tilehop {

namespace {

using Kind = LotteryTable::Kind;

// The rows cover 1 to 186 without gap or overlap, so the first match is the only one.
constexpr std::array<LotteryTable::Prize, 8> kRows{{
    {1, 66, 0, -19, Kind::Coins, 0},
    {67, 76, -27, -60, Kind::Coins, 1},
    {77, 116, -77, -105, Kind::Stamina, 2},
    {117, 121, -120, -150, Kind::Multiplier, 3},
    {122, 124, -165, -195, Kind::Stamina, 3},
    {125, 154, -210, -240, Kind::Multiplier, 5},
    {155, 184, -255, -285, Kind::Stamina, 4},
    {185, 186, -300, -332, Kind::Character, 0},
}};

}  // namespace

const LotteryTable::Prize& LotteryTable::ForRoll(int32_t roll) {
    for (const Prize& row : kRows) {
        if (roll >= row.firstRoll && roll <= row.lastRoll) return row;
    }
    return kRows[0];
}

int32_t LotteryTable::Getid(int32_t roll) {
    if (roll >= 185 && roll <= 186) return 5;
    if (roll >= 155 && roll <= 184) return 4;
    if (roll >= 122 && roll <= 124) return 3;
    if (roll >= 77 && roll <= 116) return 2;
    if (roll >= 67 && roll <= 76) return 1;
    // Multiplier rolls end here too: 120 gives 0, just as 10 does.
    return 0;
}

int32_t LotteryTable::RollEnd(int32_t drawCounter) { return MilestoneCharacter(drawCounter) ? 187 : 185; }

std::optional<CharacterId> LotteryTable::MilestoneCharacter(int32_t drawCounter) {
    switch (drawCounter) {
        case 50: return CharacterId::Star;
        case 100: return CharacterId::Minion;
        case 150: return CharacterId::Saturn;
        default: return std::nullopt;
    }
}

const char* LotteryTable::MilestoneLine(int32_t drawCounter) {
    switch (drawCounter) {
        case 50: return "获得史诗皮肤\n星星";
        case 100: return "获得史诗皮肤\n奴才";
        case 150: return "获得史诗皮肤\n土星";
        default: return "";
    }
}

}  // namespace tilehop
