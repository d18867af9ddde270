#pragma once
// What the panel manager reads of the scene's tutorial popup when a popup closes: the object
// of its ok button (null when it has none).
namespace engine {
class GameObject;
}

namespace tilehop::Varel::GuiManager {

class ITutorialPopup {
  public:
    virtual ~ITutorialPopup() = default;
    virtual engine::GameObject* OkButtonObject() const = 0;
};

}  // namespace tilehop::Varel::GuiManager
