/*
 * Picks the popup line for an unlock type and colours the part that should stand out.
 */
#include "meta/characters/UnlockOfferText.h"

#include "core/gui/GuiText.h"
#include "core/util/RichTextUtils.h"
#include "engine/math/Color.h"

namespace tilehop {

namespace {
constexpr engine::Color kYellow{1.0f, 0.92f, 0.016f, 1.0f};
}

std::string UnlockOfferText(UnlockType type, int price, const std::string& errorMark) {
    switch (type) {
        case UnlockType::VideoAd: return GuiText::UpperLocalized("Popup.InformationPopup.YouCanGetItByVideo");
        case UnlockType::Coin:
            // For a price of 500, "500 COIN!" is yellow, and the question follows after a blank
            // line in the text's own colour.
            return "YOU CAN GET IT FOR " + RichTextUtils::ColorizeString(std::to_string(price) + " COIN!", kYellow) +
                   "\n\nDO YOU WANT TO BUY IT?";
        case UnlockType::UnlockedByDefault:
            return RichTextUtils::ColorizeString("IF YOU SEE THIS HIDE UNDER A TABLE AND CALL THE POLICE!" + errorMark,
                                                 engine::Color::Red());
        // Diamond conditions end here too, so callers must cope with an empty line.
        default: return {};
    }
}

}  // namespace tilehop
