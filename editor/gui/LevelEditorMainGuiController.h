// STAND-IN: replaced by the owner's class at merge
#pragma once
// What the control panel and the property divider use of the editor's main GUI.
#include <map>

#include "editor/input/EditorInputTypes.h"
#include "engine/core/Handle.h"
#include "engine/render/Camera.h"
#include "engine/scene/Component.h"
#include "gameplay/level/Prefab2DDatabase.h"

namespace tilehop {

class LevelEditorMainGuiController : public engine::Component {
    ENGINE_COMPONENT(LevelEditorMainGuiController)
  public:
    Prefab2DDatabase::TileDataEntry selected;
    std::map<SelectedModule, engine::Handle<engine::Camera>> moduleCams;
    float view3Dwidth = 16.0f;
    float view3Dheight = 9.0f;

    static LevelEditorMainGuiController* Instance();
    // Fills moduleCams; the stand-in keeps what was put there.
    void FindCams() {}

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline engine::Handle<LevelEditorMainGuiController> instance;
};

}  // namespace tilehop
