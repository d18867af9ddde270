/*
 * Prepares the start-up services, requests the main menu and then serves as a cover over it until
 * removed. Awake subscribes to scene loads and checks the services, Start launches the delayed
 * load, and OnSceneLoaded starts the exit once the menu has arrived. One component drives both
 * sides of the scene change, so its object has to outlive the first scene.
 */
#include "core/boot/InitScreen.h"

#include <memory>
#include <utility>

#include "core/boot/GameScenes.h"
#include "core/boot/IStartupServices.h"
#include "core/boot/PayloadKeys.h"
#include "core/boot/SceneLoader.h"
#include "core/save/SaveManager.h"
#include "core/util/LocalizationManager.h"
#include "engine/core/Log.h"
#include "engine/scene/World.h"

namespace tilehop {

void InitScreen::Awake() {
    engine::World& world = gameObject()->world();
    const engine::Handle<InitScreen> self(this);
    loadedToken_ = world.sceneLoaded.Add([self](engine::Scene scene, engine::LoadSceneMode) {
        if (InitScreen* screen = self.Get()) screen->OnSceneLoaded(scene);
    });
    registered_ = true;

    if (LocalizationManager* localization = LocalizationManager::Ensure(world)) {
        world.DontDestroyOnLoad(localization->gameObject());
    }
    SaveManager* save = SaveManager::Instance();
    bool registry = false;
    if (save != nullptr) {
        IStartupServices* services = world.FindObjectOfType<IStartupServices>();
        registry = services != nullptr && services->EnsureTemplateRegistry();
        save->SaveAllBackup();
    }
    // Without a save manager the registry is not even requested and no backup is made, so a single
    // error covers each kind of failure.
    servicesReady_ = save != nullptr && save->IsLoaded() && registry;
    if (!servicesReady_) engine::Log::Error(kInitError);
}

void InitScreen::Start() {
    // Without this the menu load would take the object away with its scene, and GoOut would never
    // run.
    gameObject()->world().DontDestroyOnLoad(gameObject());
    StartCoroutine(LoadMainMenu());
}

engine::Routine InitScreen::LoadMainMenu() {
    co_await engine::WaitForSeconds(waitBeforeMainMenu);
    SceneLoader::Payload payload;
    // With no panel set the payload stays null, so SceneLoader sends no message at all, rather
    // than an empty table.
    if (!firstPanelOfMenu.empty()) {
        payload = std::make_shared<engine::AnyTable>();
        payload->Set(PayloadKeys::kFirstScreenOfMenu, firstPanelOfMenu);
    }
    SceneLoader::LoadLevel(static_cast<int>(Scenes::MainMenu), false, std::move(payload));
}

void InitScreen::OnSceneLoaded(const engine::Scene& scene) {
    if (scene.buildIndex != static_cast<int>(Scenes::MainMenu)) return;
    StartCoroutine(GoOut());
}

engine::Routine InitScreen::GoOut() {
    co_await engine::WaitForSeconds(waitBeforeGoOut);
    if (engine::Animator* cover = animator.Get()) cover->SetTrigger(goOutTrigger);
    // If the menu loads at time t, the trigger is set at t + 0.5 s and the object goes at t + 1.1
    // s.
    engine::Destroy(gameObject(), kRemoveAfterOut);
}

void InitScreen::OnDestroy() {
    // loadedToken_ means something only after Awake has subscribed.
    if (!registered_) return;
    gameObject()->world().sceneLoaded.Remove(loadedToken_);
    registered_ = false;
}

}  // namespace tilehop
