#pragma once
// One row of the shortcut list: the action's name, its key combination, its other data (a
// text field) and its engine input (a dropdown). A second click on the row within a second
// raises the static OnDoubleClick with the row (a third within a second of the second raises
// it again); the first click on a row never counts, whatever the clock says.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace tilehop {

class ShortcutListElement : public engine::Component {
    ENGINE_COMPONENT(ShortcutListElement)
  public:
    static constexpr float kDoubleClickTime = 1.0f;

    engine::Handle<engine::Text> text;
    engine::Handle<engine::Text> keyText;
    engine::Handle<engine::InputField> otherData;
    engine::Handle<engine::Dropdown> engineInputDropdown;
    // The row's own button (the row object's, when not set).
    engine::Handle<engine::Button> button;
    int index = 0;
    float timeOfClick = 0.0f;  // meaningful once `clicked` is set
    bool clicked = false;

    static engine::Event<ShortcutListElement*>& OnDoubleClick();

    void OnClick();
    void OnClickAt(float now);

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::EventToken clickToken_{};
    engine::Handle<engine::Button> listened_;
};

}  // namespace tilehop
