#include "editor/modules/Level3DEditorController.h"

#include "core/boot/GameScenes.h"
#include "editor/core/LevelEditorController.h"
#include "editor/grid2d/Level2DEditorController.h"
#include "editor/modules/CameraWindow.h"
#include "editor/modules/FrameImageEffect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tilehop {

Level3DEditorController::Level3DEditorController() {
    onInitialized.Add([] {});
}

Level3DEditorController* Level3DEditorController::Instance() {
    if (Level3DEditorController* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    Level3DEditorController* found = engine::World::Current().FindObjectOfType<Level3DEditorController>();
    instance = found;
    return found;
}

void Level3DEditorController::Reflect(engine::FieldVisitor& v) {
    v.Field("levelRoot", levelRoot);
    v.Field("cameraController", cameraController);
    v.Field("masterCamera", masterCamera);
}

void Level3DEditorController::Awake() {
    instance = this;
    if (CameraController* rig = cameraController.Get()) {
        rig->scene = Scenes::LevelEditor;
        rig->SetEditorHost(engine::InterfaceHandle<ICameraEditorHost>(this));
    }
    if (engine::Camera* master = masterCamera.Get()) {
        engine::GameObject* go = master->gameObject();
        masterCameraWindow = go->GetComponent<CameraWindow>();
        masterFrameImageEffect = go->GetComponent<FrameImageEffect>();
        go->SetActive(false);
    }
    Listen();
}

void Level3DEditorController::Start() { Listen(); }

void Level3DEditorController::Listen() {
    if (openedToken) return;
    LevelEditorController* editor = LevelEditorController::Instance();
    if (editor == nullptr) return;
    document = editor;
    openedToken = editor->onLevelEditorOpenedEvent.Add([this] { OnLevelEditorOpenedEvent(); });
    themeToken = editor->onChangedThemeEvent.Add([this](ThemeId id) { OnLevel3DEditorInitialized(id); });
}

void Level3DEditorController::OnDestroy() {
    if (LevelEditorController* editor = document.Get()) {
        editor->onLevelEditorOpenedEvent.Remove(openedToken);
        editor->onChangedThemeEvent.Remove(themeToken);
    }
    openedToken = themeToken = {};
    if (instance.Get() == this) instance.Reset();
}

void Level3DEditorController::OnLevelEditorOpenedEvent() { StartInitialize(); }

void Level3DEditorController::OnLevel3DEditorInitialized(ThemeId) { StartInitialize(); }

void Level3DEditorController::StartInitialize() {
    if (initializing) StopCoroutine(initializing);
    initializing = StartCoroutine(Initialize());
}

engine::Routine Level3DEditorController::Initialize() {
    if (CameraController* rig = cameraController.Get()) {
        const engine::RoutineHandle rigInit = rig->StartCoroutine(rig->Initialize());
        co_await engine::WaitForRoutine(rigInit);
    }
    co_await engine::WaitForFrames(3);
    onInitialized.Invoke();
}

void Level3DEditorController::AddEditorGameObjectsAndInitializeCamera(engine::Camera* gCamera) {
    if (gCamera == nullptr) return;
    engine::GameObject* go = gCamera->gameObject();
    auto* window = go->AddComponent<CameraWindow>();
    auto* effect = go->AddComponent<FrameImageEffect>();
    if (const CameraWindow* master = masterCameraWindow.Get()) {
        window->layer = master->layer;
        window->module = master->module;
    }
    if (const FrameImageEffect* master = masterFrameImageEffect.Get()) {
        effect->material = master->material;
        effect->activeColor = master->activeColor;
        effect->inactiveColor = master->inactiveColor;
    }
    effect->cameraWindow = window;
    effect->Initialize();
    if (const engine::Camera* master = masterCamera.Get()) {
        gCamera->cullingMask = master->cullingMask;
        gCamera->depth = master->depth;
        gCamera->clearFlags = master->clearFlags;
        gCamera->rect = master->rect;
    }
}

engine::Transform* Level3DEditorController::LevelRoot() const {
    if (engine::Transform* root = levelRoot.Get()) return root;
    const LevelEditorController* editor = LevelEditorController::Instance();
    return editor != nullptr ? editor->level3DRoot.Get() : nullptr;
}

engine::Camera* Level3DEditorController::ModuleCamera() const {
    const CameraController* rig = cameraController.Get();
    return rig != nullptr ? rig->GameCamera() : nullptr;
}

std::optional<ThemeId> Level3DEditorController::EditorTheme() const {
    const LevelEditorController* editor = LevelEditorController::Instance();
    if (editor == nullptr) return std::nullopt;
    return editor->ThemeID();
}

std::optional<engine::Vector3> Level3DEditorController::EditorFollowedPoint() const {
    const LevelEditorController* editor = LevelEditorController::Instance();
    if (editor == nullptr || editor->Level3D() == nullptr) return std::nullopt;
    if (Level2DEditorController::Instance() != nullptr) return Level2DEditorController::AnchorWorldPoint();
    return editor->GetWorldCoordsForPosition(Position(0, 0, editor->ActualLayer())).position;
}

}  // namespace tilehop
