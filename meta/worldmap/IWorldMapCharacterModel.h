#pragma once
// Where the world map gets the model of the character that stands on the selected platform.
// The default takes the used character's ball template from the level registry; a display
// model of the character can take its place (WorldMapController::SetCharacterModel).
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace tilehop {

class IWorldMapCharacterModel {
  public:
    virtual ~IWorldMapCharacterModel() = default;
    // A new model of the used character under parent (null when there is none).
    virtual engine::GameObject* MakeModel(engine::Transform* parent) = 0;
};

// The used character's ball template, instantiated as it is.
class BallTemplateCharacterModel final : public IWorldMapCharacterModel {
  public:
    engine::GameObject* MakeModel(engine::Transform* parent) override;
};

}  // namespace tilehop
