#pragma once
// One row of a file list: a toggle that selects it in the list's group, its name, and a delete
// button. A second click on the same row within a second raises the static OnDoubleClick with
// the row; the first click on a row never counts as a double click, whatever the clock says.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tilehop {

class MyToggle;

class FileListElement : public engine::Component {
    ENGINE_COMPONENT(FileListElement)
  public:
    static constexpr float kDoubleClickTime = 1.0f;

    engine::Handle<MyToggle> toggle;
    engine::Handle<engine::Text> text;
    engine::Handle<engine::Button> deleteButton;
    // The engine's time of the last click; only meaningful once `clicked` is set.
    float timeOfClick = 0.0f;
    bool clicked = false;

    static engine::Event<FileListElement*>& OnDoubleClick();

    // A click on the row (its toggle's button calls it; the toggle selects the row itself).
    void OnClick();
    void OnClickAt(float now);

    void Reflect(engine::FieldVisitor& v) override {
        v.Field("toggle", toggle);
        v.Field("text", text);
        v.Field("deleteButton", deleteButton);
    }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::EventToken clickToken_{};
    engine::Handle<engine::Button> listened_;
};

}  // namespace tilehop
