/*
 * Keeps the flag, the word and the two buttons of a switch in step. SetIsOn draws a state
 * silently, while OnClick flips it through SetIsOn and then tells the listeners. Start subscribes
 * to language changes, and OnDestroy ends that subscription.
 */
#include "meta/options/OptionsItem.h"

#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "platform/localization/Localization.h"

namespace tilehop {

void OptionsItem::Reflect(engine::FieldVisitor& v) {
    v.Field("onOffText", onOffText);
    v.Field("onButton", onButton);
    v.Field("offButton", offButton);
    v.Field("isOn", isOn);
}

void OptionsItem::SetIsOn(bool value) {
    isOn = value;
    if (engine::Text* text = onOffText.Get()) {
        // Before Start has loaded the words both are empty, so a state set that early shows no
        // word until OnChangeLanguage writes it.
        text->SetText(isOn ? on : off);
        text->color = isOn ? engine::Color::Green() : engine::Color::Red();
    }
    if (engine::Button* b = onButton.Get()) b->gameObject()->SetActive(isOn);
    if (engine::Button* b = offButton.Get()) b->gameObject()->SetActive(!isOn);
}

void OptionsItem::Start() {
    platform::Localization& localization = platform::Localization::Shared();
    const engine::Handle<OptionsItem> self(this);
    languageToken_ = localization.LanguageChanged().Add([self](const platform::Localization& changed) {
        if (OptionsItem* item = self.Get()) item->OnChangeLanguage(changed);
    });
    // Called once by hand, since the event reports later changes and not the language already in
    // use.
    OnChangeLanguage(localization);
    for (engine::Button* b : {onButton.Get(), offButton.Get()}) {
        if (b == nullptr) continue;
        b->onClick.Add([self] {
            if (OptionsItem* item = self.Get()) item->OnClick();
        });
    }
}

void OptionsItem::OnDestroy() {
    if (languageToken_) platform::Localization::Shared().LanguageChanged().Remove(languageToken_);
    languageToken_ = {};
}

void OptionsItem::OnChangeLanguage(const platform::Localization& /*localization*/) {
    platform::Localization& shared = platform::Localization::Shared();
    on = shared.Get(kOnKey);
    off = shared.Get(kOffKey);
    if (engine::Text* text = onOffText.Get()) text->SetText(isOn ? on : off);
}

void OptionsItem::OnClick() {
    // The flip comes before the event because listeners read the new state through IsOn.
    SetIsOn(!isOn);
    onClickAction.Invoke();
}

}  // namespace tilehop
