#pragma once
// The 2D grid's decoration: a marker (`prefabForSelection`, from the shared object pool) on
// every selected cell, under the 2D root, centred on the cell (w × index, h × (height − 1)).
// Selection changes only set a flag; the markers are redrawn at most once per frame however
// many changes came. An invalid selection shows the warning "Invalid selection"; a change of
// the document refreshes the editor indicators of the selected cells' tiles.
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"

namespace engine {
class Transform;
}

namespace tilehop {

class Level2DEditorController;
class LevelEditorController;

class Level2DEditorGUI : public engine::Component {
    ENGINE_COMPONENT(Level2DEditorGUI)

  public:
    static constexpr const char* kInvalidSelectionWarning = "Invalid selection";

    struct ActiveSelectionObject {
        engine::Handle<engine::GameObject> activeObject;
    };

    // ---- template fields
    engine::TemplateRef prefabForSelection;
    engine::Handle<engine::Transform> parent;  // the 2D root; unset, the grid controller's

    float tileWidth = 1.0f;
    float tileHeight = 1.0f;
    bool needSelectionRefresh = false;

    const std::vector<ActiveSelectionObject>& CurrentlyActive() const { return currentlyActive; }
    // How many times the markers were drawn (tests watch the once-per-frame rule).
    int RedrawCount() const { return redrawCount; }

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Redraw();
    void ShowInvalidSelectionWarning();
    void RefreshIndicators();

    std::vector<ActiveSelectionObject> currentlyActive;
    engine::Handle<Level2DEditorController> grid_;
    engine::Handle<LevelEditorController> editor_;
    engine::EventToken selectionToken_{};
    engine::EventToken invalidToken_{};
    engine::EventToken changedDataToken_{};
    int redrawCount = 0;
};

}  // namespace tilehop
