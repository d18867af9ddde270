#pragma once
// An on/off switch of the options: the word of its state ("Options.Toggle.On" / "...Off" in the
// current language, green when on, red when off) and one button per state, shown exactly in
// that state. A click on either flips the state and calls onClickAction. The words follow every
// language change.
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace platform {
class Localization;
}

namespace tilehop {

class OptionsItem : public engine::Component {
    ENGINE_COMPONENT(OptionsItem)
  public:
    static constexpr const char* kOnKey = "Options.Toggle.On";
    static constexpr const char* kOffKey = "Options.Toggle.Off";

    engine::Event<> onClickAction;
    engine::Handle<engine::Text> onOffText;
    engine::Handle<engine::Button> onButton;
    engine::Handle<engine::Button> offButton;
    std::string on;
    std::string off;
    bool isOn = false;

    bool IsOn() const { return isOn; }
    void SetIsOn(bool value);
    void Initialize(bool value) { SetIsOn(value); }
    void OnClick();
    void OnChangeLanguage(const platform::Localization& localization);

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    engine::EventToken languageToken_{};
};

}  // namespace tilehop
