/*
 * Paints the arrows and writes the difficulty's name whenever SetDiff is called; nothing is drawn
 * from the stored value before that.
 */
#include "gameplay/hud/DailyChallengeDifficultyIndicator.h"

#include <string>

#include "core/gui/GuiText.h"

namespace tilehop {

void DailyChallengeDifficultyIndicator::Reflect(engine::FieldVisitor& v) {
    v.Field("arrowList", arrowList);
    v.Field("diffText", diffText);
    v.Field("easyDiffColor", easyDiffColor);
    v.Field("mediumDiffColor", mediumDiffColor);
    v.Field("hardDiffColor", hardDiffColor);
}

void DailyChallengeDifficultyIndicator::SetDiff(DailyChallengeDifficulty value) {
    diff = value;
    // A value other than these three gives null: the arrows then keep the colour they had, while
    // the text below still changes.
    const engine::Color* colour = value == DailyChallengeDifficulty::Easy     ? &easyDiffColor
                                  : value == DailyChallengeDifficulty::Medium ? &mediumDiffColor
                                  : value == DailyChallengeDifficulty::Hard   ? &hardDiffColor
                                                                              : nullptr;
    if (colour != nullptr) {
        for (const auto& arrow : arrowList) {
            if (engine::Image* image = arrow.Get()) image->color = *colour;
        }
    }
    // The name is part of the localisation key, so each difficulty passed here needs its own
    // entry.
    if (engine::Text* text = diffText.Get())
        text->SetText(GuiText::UpperLocalized("DailyChallenge." + std::string(ToName(value))));
}

}  // namespace tilehop
