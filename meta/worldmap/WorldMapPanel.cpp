/*
 * Shows the world map beneath the interface while its panel is open, starts the selected level
 * from Play and turns pointer movement into map scrolling. OnOpened obtains the map, shows it and
 * registers two closing handlers: the first stops platform taps, the later one hides the map and
 * restores the GUI cameras. worldMapInstance links these steps: Map fills it, and the other
 * methods read it through its handle, so they tolerate a map that is gone. Update tracks one
 * pointer and passes its drag on to the controller.
 */
#include "meta/worldmap/WorldMapPanel.h"

#include <cmath>

#include "core/gui/GuiCamera.h"
#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "engine/input/Input.h"
#include "engine/render/ShaderGlobals.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "meta/rewards/PhysicalStrength.h"
#include "meta/worldmap/PlatformCoin.h"
#include "meta/worldmap/RoadBlock.h"
#include "meta/worldmap/WorldMapController.h"
#include "visuals/effects/PostRenderEffect.h"

namespace tilehop {

using Varel::GuiManager::PanelMessages;

// guiCam and popupCam are left out because Awake finds them by name.
void WorldMapPanel::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("worldMapPrefab", worldMapPrefab);
    v.Field("worldMapInstance", worldMapInstance);
    v.Field("playButton", playButton);
    v.Field("GameCountTimeText", GameCountTimeText);
    v.Field("PhysicalValuesText", PhysicalValuesText);
}

namespace {

// Null when the object is missing or carries no camera; callers test for it.
engine::Camera* NamedCamera(const engine::World& world, const char* name) {
    engine::GameObject* object = world.Find(name);
    return object != nullptr ? object->GetComponent<engine::Camera>() : nullptr;
}

}  // namespace

void WorldMapPanel::Awake() {
    GiuPanel::Awake();
    guiCam = NamedCamera(gameObject()->world(), kGuiCameraName);
    popupCam = NamedCamera(gameObject()->world(), kPopupCameraName);
}

// Resolved on each call, so the fallback also takes over when the named camera dies after Awake.
engine::Camera* WorldMapPanel::GuiCam() {
    if (engine::Camera* c = guiCam.Get()) return c;
    Varel::GuiManager::GuiCamera* gui = Varel::GuiManager::GuiCamera::Instance();
    return gui != nullptr ? gui->guiCamera.Get() : nullptr;
}

void WorldMapPanel::OnEnable() {
    GiuPanel::OnEnable();
    Logger::LogError("是否到达冒险模式！");
    if (PhysicalStrength* stamina = PhysicalStrength::Instance()) {
        stamina->SetScreenTexts(GameCountTimeText.Get(), PhysicalValuesText.Get());
        stamina->UpCountdownTime();
    }
}

// Tries the cached handle, then the scene, then the prefab. A failed search stores a null handle,
// so the next call searches again.
WorldMapController* WorldMapPanel::Map() {
    if (WorldMapController* map = worldMapInstance.Get()) return map;
    WorldMapController* map = gameObject()->world().FindObjectOfType<WorldMapController>();
    if (map == nullptr) {
        if (engine::GameObject* prefab = worldMapPrefab.Get()) {
            engine::GameObject* made = engine::Instantiate(*prefab);
            map = made->GetComponent<WorldMapController>();
        }
    }
    if (map == nullptr) Logger::LogError("WorldMapPanel: there is no world map");
    worldMapInstance = engine::Handle<WorldMapController>(map);
    return map;
}

void WorldMapPanel::OnOpened(PanelMessages messages) {
    WorldMapController* map = Map();
    if (map != nullptr) audioListenerCamera = map->audioListenerTarget;
    GiuPanel::OnOpened(messages);
    // The base opening has run even without a map; only the map's own set-up, including the Play
    // handler, is skipped.
    if (map == nullptr) return;
    if (engine::Camera* c = map->camera.Get()) c->gameObject()->SetActive(true);
    if (engine::Camera* c = GuiCam()) c->clearFlags = engine::CameraClearFlags::Nothing;
    if (engine::Camera* c = popupCam.Get()) c->clearFlags = engine::CameraClearFlags::Nothing;
    map->SetWorldMapState(true);
    engine::ShaderGlobals::EnableKeyword(WorldMapController::kWorldMapKeyword);
    PostRenderEffect::RefreshWorldmapEffect();
    // One handler of each per opening: a panel opened again does not run them twice.
    onPreWillClosedAction.RemoveListener(preCloseToken);
    onPostWillClosedAction.RemoveListener(postCloseToken);
    // The callbacks hold a handle, not a raw this, so a call after the panel's destruction finds
    // null and does nothing.
    engine::Handle<WorldMapPanel> self(this);
    preCloseToken = onPreWillClosedAction.AddListener([self] {
        if (WorldMapPanel* panel = self.Get()) panel->OnPreClose();
    });
    postCloseToken = onPostWillClosedAction.AddListener([self] {
        if (WorldMapPanel* panel = self.Get()) panel->OnPostClose();
    });
    if (engine::Button* button = playButton.Get()) {
        engine::Handle<WorldMapPanel> self(this);
        // Clearing first keeps one Play per click after a reopening; any other handler on this
        // button goes too.
        button->onClick.Clear();
        button->onClick.Add([self] {
            if (WorldMapPanel* panel = self.Get()) panel->Play();
        });
    }
}

void WorldMapPanel::OnWillClosed(const std::string& id) {
    GiuPanel::OnWillClosed(id);
    if (engine::Button* button = playButton.Get()) button->onClick.Clear();
    // A panel closed while its opening still ran deactivates before its post-close list is
    // reached: the map must not stay shown over the next panel.
    if (postCloseToken) OnPostClose();
}

void WorldMapPanel::OnPreClose() {
    onPreWillClosedAction.RemoveListener(preCloseToken);
    preCloseToken = {};
    DisablePlatforms();
}

void WorldMapPanel::OnPostClose() {
    onPostWillClosedAction.RemoveListener(postCloseToken);
    postCloseToken = {};
    // Reads the handle instead of calling Map, so that closing cannot instantiate a map. The GUI
    // cameras are restored even when the map is gone.
    WorldMapController* map = worldMapInstance.Get();
    if (map != nullptr) {
        if (engine::Camera* c = map->camera.Get()) c->gameObject()->SetActive(false);
    }
    if (engine::Camera* c = GuiCam()) c->clearFlags = engine::CameraClearFlags::SolidColor;
    if (engine::Camera* c = popupCam.Get()) c->clearFlags = engine::CameraClearFlags::Depth;
    if (map != nullptr) map->SetWorldMapState(false);
}

// Needs the stamina object, a map, at least one point and a selected platform; otherwise it
// returns before anything is taken.
void WorldMapPanel::Play() {
    PhysicalStrength* stamina = PhysicalStrength::Instance();
    WorldMapController* map = worldMapInstance.Get();
    if (stamina == nullptr || map == nullptr || stamina->PhysicalValues <= 0) return;
    PlatformCoin* platform = map->SelectedPlatform();
    if (platform == nullptr) return;
    const int32_t pn = platform->levelPackNumber;
    const int32_t ln = platform->levelNumber;
    SaveManager* save = SaveManager::Instance();
    // Without a save manager this is false, so a level with a blocker is refused.
    const bool completed = save != nullptr && save->IsUnlockBlockerConditionCompleted(pn, ln);
    // Pack 1, level index 2 with 5 points leaves 4; index 1, or any level of another pack, takes
    // none.
    if (pn == 1 && ln >= 2) {
        stamina->PhysicalValues -= 1;
        stamina->UpCountdownTime();
    }
    Logger::LogError("冒险模式关卡开始的地点！");
    const UnlockBlockerCondition* blocker = map->BlockerOf(pn, ln);
    if (blocker == nullptr || completed) {
        map->ClearSubscription();
        platform->LoadLevel();
        return;
    }
    // The displayed road block explains; before any was displayed, the level's own does.
    std::string why;
    // The sign test must precede the cast, as -1 would become a huge index. With 3 blockers, 0 to
    // 2 are usable.
    if (map->locking >= 0 && static_cast<size_t>(map->locking) < map->unlockBlockers.size()) {
        why = map->unlockBlockers[static_cast<size_t>(map->locking)].ret.why;
    } else {
        // IsUnlockedNow takes a non-const blocker while BlockerOf gives a const one, so it works
        // on a copy. Its result is ignored; only the reason in ret is wanted.
        UnlockBlockerCondition own = *blocker;
        map->IsUnlockedNow(own);
        why = own.ret.why;
    }
    RoadBlock::ShowBlocked(why, false);
}

void WorldMapPanel::Physical_AD() {
    if (PhysicalStrength* stamina = PhysicalStrength::Instance()) stamina->Physical_AD();
}

// The flag is static: one write covers every platform.
void WorldMapPanel::DisablePlatforms() { PlatformCoin::interactable = false; }

void WorldMapPanel::OnScroll(float dy) {
    if (WorldMapController* map = worldMapInstance.Get()) map->OnScroll(dy);
}

void WorldMapPanel::OnBeginDrag() {
    if (WorldMapController* map = worldMapInstance.Get()) map->OnBeginDrag();
}

void WorldMapPanel::OnEndDrag(float dy) {
    if (WorldMapController* map = worldMapInstance.Get()) map->OnEndDrag(dy);
}

void WorldMapPanel::Update() {
    if (!WorldMapController::active) return;
    const engine::InputState& input = engine::Input::State();
    for (int i = 0; i < input.pointerEventCount; ++i) {
        const engine::PointerEvent& e = input.pointerEvents[i];
        using Kind = engine::PointerEvent::Kind;
        // The first pointer down owns the gesture until its own Up; events of other pointers are
        // skipped meanwhile.
        if (e.kind == Kind::Down && !pressed) {
            pressed = true;
            dragging = false;
            pointerId = e.id;
            pressAt = last = e.position;
            lastDelta = 0.0f;
        } else if (e.id != pointerId || !pressed) {
            continue;
        } else if (e.kind == Kind::Move) {
            const float dx = e.position.x - pressAt.x;
            const float dy = e.position.y - pressAt.y;
            // Distance counts in both axes: a move of (6, 8) is exactly 10 and starts the drag,
            // though only y scrolls.
            if (!dragging && std::sqrt(dx * dx + dy * dy) >= kDragThreshold) {
                dragging = true;
                OnBeginDrag();
            }
            if (dragging) {
                // Measured from the previous event, not from the press. Pressed at y 100, moved to
                // 104 and then 112 with x unchanged, the drag starts at 112 and scrolls by 8, not
                // 12.
                lastDelta = e.position.y - last.y;
                OnScroll(lastDelta);
            }
            // Updated before the drag starts too, which keeps the first scroll step small.
            last = e.position;
        } else if (e.kind == Kind::Up) {
            // The run-out gets the last move's step; the Up position is not used. A press that
            // stayed under the threshold ends without any drag call.
            if (dragging) OnEndDrag(lastDelta);
            pressed = dragging = false;
        }
    }
}

}  // namespace tilehop
