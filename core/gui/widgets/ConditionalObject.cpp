/*
 * Decides whether an object is shown and switches it. The three engine callbacks run Check only at
 * the moment chosen in checkAt; with DontCheck none of them does. Check collects one decision from
 * the platform lists and then the attached conditions, later ones overwriting earlier ones.
 */
#include "core/gui/widgets/ConditionalObject.h"

#include <algorithm>
#include <optional>

#include "core/gui/widgets/AdditionalCondition.h"
#include "core/util/PlatformChecker.h"

namespace tilehop {

void ConditionalObject::Reflect(engine::FieldVisitor& v) {
    v.Field("checkAt", checkAt);
    v.Field("alwaysEnabledPlatforms", alwaysEnabledPlatforms);
    v.Field("alwaysDisabledPlatforms", alwaysDisabledPlatforms);
    v.Field("checkForAdditionalConditions", checkForAdditionalConditions);
    v.Field("activeObject", activeObject);
}

void ConditionalObject::Awake() {
    if (checkAt == CheckAtType::Awake) Check();
}

void ConditionalObject::Start() {
    if (checkAt == CheckAtType::Start) Check();
}

void ConditionalObject::OnEnable() {
    if (checkAt == CheckAtType::OnEnable) Check();
}

void ConditionalObject::Check() {
    // Empty means undecided, which differs from false: an undecided object is not touched.
    std::optional<bool> show;
    // With no known platform both lists are skipped and only the conditions can decide.
    if (const std::optional<PlatformTypes> platform = PlatformChecker::PlatformType()) {
        auto in = [&](const std::vector<PlatformTypes>& list) {
            return std::find(list.begin(), list.end(), *platform) != list.end();
        };
        if (in(alwaysEnabledPlatforms)) show = true;
        if (in(alwaysDisabledPlatforms)) show = false;
    }
    if (checkForAdditionalConditions) {
        for (AdditionalCondition* c : gameObject()->GetComponents<AdditionalCondition>()) {
            // Nothing leaves the decision so far: after a platform's show, a Disable followed by a
            // Nothing still hides the object.
            const AdditionalCondition::ActionType action =
                c->IsConditionFulfilled() ? c->actionWhenTrue : c->actionWhenFalse;
            if (action == AdditionalCondition::ActionType::Enable) show = true;
            if (action == AdditionalCondition::ActionType::Disable) show = false;
        }
    }
    if (!show) return;
    engine::GameObject* target = activeObject ? activeObject.Get() : gameObject();
    target->SetActive(*show);
}

}  // namespace tilehop
