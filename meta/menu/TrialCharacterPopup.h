#pragma once
// The popup "TrialCharacterPopup": offers a character the player does not own, for the following
// runs, in exchange for a rewarded video. It shows the character's model (layer 30, play
// behaviour and particles off, dressed from the save when it starts). The video button plays a
// rewarded video; when it completes the popup closes, the character becomes the tried character
// (a trial entry in the save's character list, and the save manager's in-memory trial field, so
// it is the used character without being owned) and onClose runs. The close button closes the
// popup and runs onClose, with no trial. A failed or abandoned video leaves the popup open.
//
// Messages: "OnClose" (std::function<void()>, optional), "TrialRole" (CharacterId, optional:
// Blob when absent).
#include <functional>
#include <string>

#include "core/gui/GiuPanel.h"
#include "core/model/CharacterId.h"
#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/ActionCall.h"

namespace tilehop {

class TrialCharacterPopup : public GiuPanel, public engine::IActionReceiver {
    ENGINE_COMPONENT(TrialCharacterPopup)

  public:
    static constexpr const char* kId = "TrialCharacterPopup";
    static constexpr const char* OnClose_ = "OnClose";
    static constexpr const char* TrialRole_ = "TrialRole";
    static constexpr int kModelLayer = 30;

    engine::Handle<engine::Transform> selectedCharacterPosition;
    engine::Handle<engine::GameObject> selectedCharaterObject;
    std::function<void()> onClose;
    CharacterId trialRole = CharacterId::Blob;

    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    // Replaces the shown model with the trial character's.
    void SpawnCharacter();
    void OnCloseButtonPressed();
    void OnVideoButtonPressed();
    // The buttons' template calls: "OnCloseButtonPressed", "OnVideoButtonPressed".
    bool OnAction(std::string_view method) override;

    void Reflect(engine::FieldVisitor& v) override;

  private:
    void OnVideoResult(bool result);
};

}  // namespace tilehop
