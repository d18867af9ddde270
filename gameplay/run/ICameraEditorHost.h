#pragma once
// What the camera rig of the level editor's 3D view needs of the editor: its current theme,
// the point to follow (the world position of the last selected cell) and a hook that receives
// every theme camera the rig makes. The editor's 3D controller implements it and hands itself
// to CameraController::SetEditorHost; tests use a small stand-in.
#include <optional>

#include "core/model/ThemeId.h"
#include "engine/math/Vector3.h"

namespace engine {
class Camera;
}

namespace tilehop {

class ICameraEditorHost {
  public:
    virtual ~ICameraEditorHost() = default;

    // The editor's current theme; none: no camera is made.
    virtual std::optional<ThemeId> EditorTheme() const = 0;
    // The point the rig follows; none: the rig stays.
    virtual std::optional<engine::Vector3> EditorFollowedPoint() const = 0;
    // Called with every theme camera the rig makes (no far-clip multiply in the editor).
    virtual void EditorCameraMade(engine::Camera* camera) = 0;
};

}  // namespace tilehop
