#pragma once
// The offer shown when the coins fall short of a price: a generic popup whose video button
// plays a rewarded video worth the configured coinsReward (read when the offer opens). A
// completed video adds the coins, writes the in-game section at once and opens "WatchAdReward"
// with {"coins": reward}; the item is not bought. "ClickAd" and "AdComplete" carry the point.
#include <string>

namespace tilehop {

void OpenCoinsVideoOffer(const std::string& point);

}  // namespace tilehop
