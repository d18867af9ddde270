/*
 * Default display of stamina: one write of the points, skipped when the text's handle no longer
 * resolves.
 */
#include "gameplay/run/IStamina.h"

#include <string>

namespace tilehop {

void IStamina::ShowStaminaOn(engine::Handle<engine::Text> /*countdownText*/, engine::Handle<engine::Text> pointsText) {
    if (engine::Text* points = pointsText.Get()) points->SetText(std::to_string(StaminaPoints()));
}

}  // namespace tilehop
