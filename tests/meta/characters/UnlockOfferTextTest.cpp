/*
 * Compares offer texts with exact strings for several unlock types, and passes in a recognisable
 * suffix to show which of them append it.
 */
#include "meta/characters/UnlockOfferText.h"

#include <gtest/gtest.h>

#include <string>

namespace tilehop {
namespace {

TEST(UnlockOfferTextTest, EachConditionGetsItsLineAndOnlyTheErrorCarriesTheMark) {
    struct Case {
        UnlockType type;
        int price;
        std::string expected;
    };
    const Case cases[] = {
        {UnlockType::Coin, 300, "YOU CAN GET IT FOR <color=#FFEA04>300 COIN!</color>\n\nDO YOU WANT TO BUY IT?"},
        {UnlockType::UnlockedByDefault, 0,
         "<color=#FF0000>IF YOU SEE THIS HIDE UNDER A TABLE AND CALL THE POLICE! #mark</color>"},
        {UnlockType::Diamond, 5, ""},
    };
    for (const Case& c : cases) EXPECT_EQ(UnlockOfferText(c.type, c.price, " #mark"), c.expected) << ToName(c.type);
    // The video text is tested for being present and free of the suffix, not for its wording.
    const std::string video = UnlockOfferText(UnlockType::VideoAd, 0, " #mark");
    EXPECT_FALSE(video.empty());
    EXPECT_EQ(video.find("#mark"), std::string::npos);
}

}  // namespace
}  // namespace tilehop
