/*
 * Applies the template's steps for a called method, in list order, and tells the caller whether
 * the method had a step.
 */
#include "audio/voice/VoicemakerLook.h"

#include "engine/ui/Graphic.h"

namespace tilehop {

bool VoicemakerLook::OnAction(std::string_view method) {
    bool taken = false;
    for (Step& step : steps) {
        if (step.method != method) continue;
        // Set before the target is checked, so a method whose target is gone still counts as
        // taken.
        taken = true;
        engine::GameObject* target = step.target.Get();
        if (target == nullptr) continue;
        if (step.setColor) {
            if (auto* graphic = target->GetComponent<engine::Graphic>()) graphic->SetColor(step.color);
        }
        if (step.active >= 0) target->SetActive(step.active != 0);
    }
    return taken;
}

}  // namespace tilehop
