#pragma once
// One category button of the voice maker: the voice it records, the animator states it plays
// when the panel locks or selects it, and four event lists the template connects
// (onExistsVoice / onNotExistsVoice: whether its voice is recorded; onSelected /
// onDeselected: whether it is the chosen category). A click raises the panel's category event
// with the button's index and voice.
#include <memory>
#include <string>

#include "audio/voice/VoicemakerEvents.h"
#include "core/gui/ActionList.h"
#include "core/model/VoiceType.h"
#include "engine/anim/Animator.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Button.h"

namespace tilehop {

class VoiceMakerCategoryButton : public engine::Component {
    ENGINE_COMPONENT(VoiceMakerCategoryButton)
  public:
    VoiceType voiceType = VoiceType::BallKilled;
    std::string disabledAnimation = "Disabled";
    std::string normalAnimation = "Normal";
    std::string highlightedAnimation = "Highlighted";
    ActionList onExistsVoice;
    ActionList onNotExistsVoice;
    ActionList onSelected;
    ActionList onDeselected;
    engine::Handle<engine::Button> button;
    engine::Handle<engine::Animator> animator;

    // Keeps the index and the panel's event (weakly: the panel may go first), finds the button
    // and animator on this object when unset, and connects the click and the selection.
    void Initialize(int index, const std::shared_ptr<VoicemakerVoiceEvent>& onChangeVoiceCategory);
    void OnClick();
    void OnChangeVoiceCategory(int index, VoiceType type);
    int Index() const { return index_; }
    // Plays a state of the animator, when there is one that has it.
    void PlayAnimation(const std::string& state);

    void Reflect(engine::FieldVisitor& v) override;

  private:
    std::weak_ptr<VoicemakerVoiceEvent> onChangeVoiceCategory_;
    int index_ = 0;
    bool clickConnected_ = false;
};

}  // namespace tilehop
