#pragma once
// A button that fires an editor action: a click is the same as pressing and releasing the
// action's keys (the input hub's activation, then deactivation). It becomes interactable on
// every loaded level and joins the main GUI's buttons, whose tooltips it shows: a copy of
// `toolTipPrefab` under the button, made on first use, whose first child's text is the first
// key or input combination bound to the action ("-" for none), read once.
#include "editor/input/EditorInputTypes.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"
#include "engine/ui/Button.h"

namespace tilehop {

class Level;

class LevelEditorButton : public engine::Component {
    ENGINE_COMPONENT(LevelEditorButton)
  public:
    LevelEditorActionType actionType = LevelEditorActionType::None;
    engine::Handle<engine::Button> button;
    bool needLoadedLevel = true;
    engine::TemplateRef toolTipPrefab;
    engine::Handle<engine::GameObject> toolTip;

    void OnClick();
    void OnLevelLoaded(Level* level);
    void ShowTooltip();
    void HideTooltip();
    void CreateToolTip();

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::EventToken clickToken_{};
};

}  // namespace tilehop
