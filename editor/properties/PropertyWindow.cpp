/*
 * Decides which property editors are visible for the selected tile. Start subscribes to the grid's
 * selection event and builds a map from tile kind to editors out of the children of content. Each
 * selection change then hides the registered editors and shows those listed under the new kind.
 */
#include "editor/properties/PropertyWindow.h"

#include "core/util/Logger.h"
#include "editor/grid2d/Level2DEditorController.h"
#include "editor/properties/PropertyWindowElement.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "gameplay/level/Tile.h"

namespace tilehop {

void PropertyWindow::Reflect(engine::FieldVisitor& v) {
    v.Field("color1", color1);
    v.Field("color2", color2);
    v.Field("content", content);
}

void PropertyWindow::Start() {
    if (Level2DEditorController* grid = Level2DEditorController::Instance())
        selectionToken = grid->onChangeSelectionEvent.Add([this](Tile* tile) { SelectionChange(tile); });
    else
        Logger::LogWarning("The property window found no 2D editor to follow.");
    Register();
}

void PropertyWindow::OnDestroy() {
    // The token is set only if a grid was found in Start, so without one there is nothing to
    // remove. The grid is looked up again because it may already be gone by now.
    if (!selectionToken) return;
    if (Level2DEditorController* grid = Level2DEditorController::Instance())
        grid->onChangeSelectionEvent.Remove(selectionToken);
    selectionToken = {};
}

void PropertyWindow::Register() {
    engine::Transform* parent = content.Get();
    if (parent == nullptr) return;
    for (size_t i = 0; i < parent->ChildCount(); ++i) {
        engine::GameObject* child = parent->GetChild(i)->gameObject();
        auto* element = child->GetComponent<PropertyWindowElement>();
        if (element == nullptr) {
            Logger::Log(kNoElement);
            continue;
        }
        auto* background = child->GetComponent<engine::Image>();
        for (size_t k = 0; k < element->activeForTypes.size(); ++k) {
            // An editor is entered once for each kind it serves, so the same handle can sit in
            // several lists. The tint is set again on every pass and the last one stays: one kind
            // ends on color1, two on color2.
            activeGameObjectForType[element->activeForTypes[k]].emplace_back(element);
            if (background != nullptr) background->SetColor(k % 2 == 0 ? color1 : color2);
        }
    }
}

void PropertyWindow::SelectionChange(Tile* tile) {
    const TileType kind = tile != nullptr && tile->data ? tile->data->type : TileType::Empty;
    // Everything is hidden before anything is shown, since an editor serving both the old and the
    // new kind would otherwise be switched off again. Editors in several lists are deactivated
    // repeatedly, which OnDeactivate tolerates by checking its token.
    for (auto& [type, elements] : activeGameObjectForType) {
        for (auto& handle : elements) {
            if (PropertyWindowElement* element = handle.Get()) {
                element->OnDeactivate();
                element->gameObject()->SetActive(false);
            }
        }
    }
    for (auto& handle : activeGameObjectForType[kind]) {
        PropertyWindowElement* element = handle.Get();
        if (element == nullptr) continue;
        element->OnActivate();
        // Called directly so that the editor is filled from this tile before its object becomes
        // visible.
        element->OnSelectionChange(tile);
        element->gameObject()->SetActive(true);
    }
}

}  // namespace tilehop
