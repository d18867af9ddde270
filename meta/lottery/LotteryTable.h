#pragma once
// The lottery wheel's prize table: what a roll (1 to 186) wins, where the wheel stops for it
// and which popup tells the player.
//
//   roll      stop angle     prize                               popup
//   1-66      0 .. -19       coins[0] x M coins                  "WatchAdReward" coins
//   67-76     -27 .. -60     coins[1] x M coins                  "WatchAdReward" coins
//   77-116    -77 .. -105    coins[2] x M stamina                "WatchAdReward" tili
//   117-121   -120 .. -150   the multiplier becomes 3            "RaffleAdsDoubledPopup"
//   122-124   -165 .. -195   coins[3] x M stamina                "WatchAdReward" tili
//   125-154   -210 .. -240   the multiplier becomes 5            "RaffleAdsDoubledPopup"
//   155-184   -255 .. -285   coins[4] x M stamina                "WatchAdReward" tili
//   185-186   -300 .. -332   the draw counter's milestone        "WatchAdReward" yuju
//                            character (Star 50, Minion 100, Saturn 150)
//
// Rolls 185 and 186 can come up only while the draw counter stands at a milestone.
#include <cstdint>
#include <optional>

#include "core/model/CharacterId.h"

namespace tilehop {

class LotteryTable {
  public:
    enum class Kind { Coins, Stamina, Multiplier, Character };

    struct Prize {
        int32_t firstRoll = 0;
        int32_t lastRoll = 0;
        // The stop angle's range in whole degrees, both ends included (from >= to).
        int32_t angleFrom = 0;
        int32_t angleTo = 0;
        Kind kind = Kind::Coins;
        // The entry of the amounts table (coins and stamina), or the multiplier.
        int32_t value = 0;
    };

    static constexpr int32_t kFirstRoll = 1;
    static constexpr int32_t kLastRoll = 186;
    static constexpr int32_t kLastOrdinaryRoll = 184;

    // The row of a roll; rolls outside 1..186 count as 1.
    static const Prize& ForRoll(int32_t roll);
    // The segment of a roll (0 to 5): 185-186 -> 5, 155-184 -> 4, 122-124 -> 3, 77-116 -> 2,
    // 67-76 -> 1, else 0.
    static int32_t Getid(int32_t roll);
    static bool IsMultiplierRoll(int32_t roll) { return ForRoll(roll).kind == Kind::Multiplier; }
    // The exclusive upper end of a spin's roll for the draw counter: 187 at a milestone (the
    // character rolls can come up), else 185.
    static int32_t RollEnd(int32_t drawCounter);
    // The character of a milestone of the draw counter; none elsewhere.
    static std::optional<CharacterId> MilestoneCharacter(int32_t drawCounter);
    // The popup line of a milestone character ("获得史诗皮肤\n..."); empty elsewhere.
    static const char* MilestoneLine(int32_t drawCounter);

    LotteryTable() = delete;
};

}  // namespace tilehop
