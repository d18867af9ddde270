#pragma once
// The property panel: the editors (PropertyWindowElement) are the children of the scroll
// view's `content`; when the 2D editor's selection changes, exactly the editors registered for
// the kind of the last selected tile are shown (activated and filled from it), the others
// hidden. An editor listed for several kinds is tinted color1 or color2 by the position of its
// last kind in its list (even: color1).
#include <map>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"
#include "gameplay/level/TileType.h"

namespace tilehop {

class PropertyWindowElement;
class Tile;

class PropertyWindow : public engine::Component {
    ENGINE_COMPONENT(PropertyWindow)
  public:
    static constexpr const char* kNoElement = "Child object does not have PropertyWindowElement component.";

    engine::Color color1 = engine::Color::White();
    engine::Color color2 = engine::Color::White();
    engine::Handle<engine::Transform> content;
    std::map<TileType, std::vector<engine::Handle<PropertyWindowElement>>> activeGameObjectForType;

    // Shows the editors of the tile's kind (Empty for no tile or a tile without a record).
    void SelectionChange(Tile* tile);

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void Register();

    engine::EventToken selectionToken;
};

}  // namespace tilehop
