#pragma once
// "WorldMapPanel": shows the world map beneath the interface and holds Play. Opening takes the
// map in the scene (or instantiates worldMapPrefab once), shows it and turns on "WORLD_MAP",
// pushes the world-map camera effect's values and lets the map's picture show beneath the
// interface (both GUI cameras clear nothing). When the closing animation starts the platforms
// stop taking taps; once it has ended the map is hidden, the GUI camera clears to its colour
// again and the popup camera clears depth only. The GUI cameras are the cameras of the objects
// "2D Gui Camera" and "2D Popup Camera" when the scene has them, else the scene's GuiCamera
// stands for the first. A panel closed during its opening (whose post-close list is then not
// reached) hides the map when it deactivates. Drags over the map (a pointer moved past the drag threshold while pressed
// and not over an interface element) scroll the map's camera, with a run-out on release.
//
// Play: nothing without stamina; one point is taken for pack 1 from level index 2 on, before
// the road-block test; a level behind an open road block starts (0.6 s later), otherwise the
// reason is shown (and the point stays taken).
#include <cstdint>

#include "core/gui/GiuPanel.h"
#include "engine/core/Event.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/template/TemplateRef.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tilehop {

class WorldMapController;

class WorldMapPanel : public GiuPanel {
    ENGINE_COMPONENT(WorldMapPanel)
  public:
    static constexpr const char* kPanelId = "WorldMapPanel";
    static constexpr float kDragThreshold = 10.0f;
    static constexpr const char* kGuiCameraName = "2D Gui Camera";
    static constexpr const char* kPopupCameraName = "2D Popup Camera";

    engine::TemplateRef worldMapPrefab;
    engine::Handle<WorldMapController> worldMapInstance;
    engine::Handle<engine::Button> playButton;
    engine::Handle<engine::Text> GameCountTimeText, PhysicalValuesText;
    engine::Handle<engine::Camera> guiCam, popupCam;

    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    void OnWillClosed(const std::string& id) override;
    void Play();
    void Physical_AD();
    void DisablePlatforms();
    void OnScroll(float dy);
    void OnBeginDrag();
    void OnEndDrag(float dy);
    // Finds or makes the map (once).
    WorldMapController* Map();

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    // The GUI camera: the named one, else the scene's GuiCamera.
    engine::Camera* GuiCam();
    void OnPreClose();
    void OnPostClose();

    engine::EventToken preCloseToken, postCloseToken;
    bool pressed = false;
    bool dragging = false;
    int pointerId = 0;
    engine::Vector2 pressAt{};
    engine::Vector2 last{};
    float lastDelta = 0.0f;
};

}  // namespace tilehop
