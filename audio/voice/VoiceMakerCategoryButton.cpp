/*
 * Ties one selector button to the shared category event in both directions. A click invokes the
 * event with this button's index and voice; the listener added by Initialize hears the same event,
 * compares the index with its own and raises onSelected or onDeselected. Initialize has to run
 * first, since it stores the index and the event that OnClick needs.
 */
#include "audio/voice/VoiceMakerCategoryButton.h"

namespace tilehop {

void VoiceMakerCategoryButton::Reflect(engine::FieldVisitor& v) {
    v.Field("voiceType", voiceType);
    v.Field("disabledAnimation", disabledAnimation);
    v.Field("normalAnimation", normalAnimation);
    v.Field("highlightedAnimation", highlightedAnimation);
    v.Field("onExistsVoice", onExistsVoice);
    v.Field("onNotExistsVoice", onNotExistsVoice);
    v.Field("onSelected", onSelected);
    v.Field("onDeselected", onDeselected);
    v.Field("button", button);
    v.Field("animator", animator);
}

void VoiceMakerCategoryButton::Initialize(int index,
                                          const std::shared_ptr<VoicemakerVoiceEvent>& onChangeVoiceCategory) {
    index_ = index;
    onChangeVoiceCategory_ = onChangeVoiceCategory;
    if (!button) button = engine::Handle<engine::Button>(gameObject()->GetComponent<engine::Button>());
    if (!animator) animator = engine::Handle<engine::Animator>(gameObject()->GetComponent<engine::Animator>());
    // The callbacks hold a handle instead of this, so a call that comes after the button is gone
    // does nothing.
    engine::Handle<VoiceMakerCategoryButton> self(this);
    // The flag keeps a repeated Initialize from connecting the click twice, which would raise the
    // category event twice per click.
    if (engine::Button* b = button.Get(); b != nullptr && !clickConnected_) {
        clickConnected_ = true;
        b->onClick.Add([self] {
            if (VoiceMakerCategoryButton* me = self.Get()) me->OnClick();
        });
    }
    if (onChangeVoiceCategory) {
        onChangeVoiceCategory->listeners.Add([self](int i, VoiceType t) {
            if (VoiceMakerCategoryButton* me = self.Get()) me->OnChangeVoiceCategory(i, t);
        });
    }
}

void VoiceMakerCategoryButton::OnClick() {
    // The event is held weakly, so a click after its owner has gone is dropped.
    if (auto event = onChangeVoiceCategory_.lock()) event->Invoke(index_, voiceType);
}

void VoiceMakerCategoryButton::OnChangeVoiceCategory(int index, VoiceType /*type*/) {
    if (index == index_) {
        onSelected.Invoke();
    } else {
        onDeselected.Invoke();
    }
}

void VoiceMakerCategoryButton::PlayAnimation(const std::string& state) {
    engine::Animator* a = animator.Get();
    if (a != nullptr && a->HasState(state)) a->Play(state);
}

}  // namespace tilehop
