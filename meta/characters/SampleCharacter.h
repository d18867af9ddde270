#pragma once
// Added at run time to every model of the character carousel: its character, ownership,
// rarity and unlock conditions, its starting yaw and its sound-event components. A model that
// leaves the middle turns back 1 degree per frame towards its starting yaw until it is within
// 5 degrees of it.
#include <functional>
#include <vector>

#include "audio/events/CallAudioEvent.h"
#include "core/model/CharacterId.h"
#include "core/model/Rarity.h"
#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "gameplay/level/PrefabDatabaseEntries.h"

namespace tilehop {

class SampleCharacter : public engine::Component {
    ENGINE_COMPONENT(SampleCharacter)

  public:
    static constexpr float kTurnBackStep = 1.0f;
    static constexpr float kTurnBackTolerance = 5.0f;

    std::function<void(CharacterId)> onCreatedCharacter = [](CharacterId) {};
    std::function<void(CharacterId)> onSelected = [](CharacterId) {};
    CharacterId id = CharacterId::None;
    engine::Handle<engine::Animator> animator;
    std::vector<BallUnlokcedBy> unlockedByList;
    std::vector<engine::Handle<CallAudioEvent>> callAudioEventList;
    Rarity rarity = Rarity::Common;
    bool isUnlocked = false;
    engine::RoutineHandle rotateCo{};
    float q = 0.0f;

    void Initialize();
    // False turns the model back to its starting yaw; true does nothing.
    void Selected(bool value);
    void ShowColorPickerAndUnlockedByButtons(bool) {}
    void OnSelect() { onSelected(id); }
    // Enables or disables every sound-event component of the model.
    void SetSoundsEnabled(bool enabled);

  private:
    engine::Routine RotateBackToOrigin();
};

}  // namespace tilehop
