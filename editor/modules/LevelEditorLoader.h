#pragma once
// Creates the editor's module objects: when it is created it instantiates each template of
// `preLoadaedPrefabs`, in list order, under its own object, drops the "(Clone)" ending of the
// copy's name and, when the copy (or one of its children) carries a CameraWindow, records the
// copy in `modules` under that window's module. A module already recorded keeps its first
// object (the second is logged).
#include <map>
#include <vector>

#include "editor/input/EditorInputTypes.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"

namespace tilehop {

class LevelEditorLoader : public engine::Component {
    ENGINE_COMPONENT(LevelEditorLoader)
  public:
    std::vector<engine::TemplateRef> preLoadaedPrefabs;
    std::map<SelectedModule, engine::Handle<engine::GameObject>> modules;

    // The registered loader, else the first one in the loaded scenes (then registered).
    static LevelEditorLoader* Instance();

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    static inline engine::Handle<LevelEditorLoader> instance;
};

}  // namespace tilehop
