/*
 * Carries out a scene change with a persistent object that listens to the world's scene events.
 * LoadLevel checks the request, creates and fills the loader and starts the first load; on the
 * loading scene, OnSceneLoaded starts LoadingRoutine, which loads the target. withLoadingScreen
 * doubles as the phase: once it is false, the next scene loaded counts as the target and an unload
 * schedules the loader's removal. pending_ and reachedTarget_ together keep a second request out
 * until the target has loaded.
 */
#include "core/boot/SceneLoader.h"

#include <string>
#include <utility>

#include "core/boot/ILanguageFonts.h"
#include "core/boot/ILevelDataReceiver.h"
#include "core/boot/LoadingScene.h"
#include "core/util/ILocalization.h"
#include "core/util/Logger.h"
#include "core/util/StringExtensions.h"
#include "engine/io/Resources.h"
#include "engine/render/RenderComponents.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Templates.h"

namespace tilehop {

namespace {

// Memory is managed by ownership here; a collection step has nothing to do. Kept as one
// place to hook a heap trim into.
void CollectGarbage() {}

// Releases cached assets that nothing uses any more (does not wait for anything).
void UnloadUnusedAssets() { engine::Resources::TrimCache(); }

}  // namespace

std::string SceneLoader::CurrentLanguageCode() {
    const ILocalization* localization = ILocalization::Find();
    return localization != nullptr ? localization->CurrentLanguageCode() : std::string();
}

// pending_ is not reset after a change: a finished loader is ruled out by reachedTarget_, a
// destroyed one by its empty handle.
SceneLoader* SceneLoader::Pending() {
    SceneLoader* loader = pending_.Get();
    return loader && !loader->reachedTarget_ ? loader : nullptr;
}

void SceneLoader::LoadLevel(int levelToLoad, bool withLoadingScreen, Payload levelData) {
    if (!engine::World::HasCurrent()) {
        Logger::LogError("SceneLoader: no world to load scene " + std::to_string(levelToLoad) + " into");
        return;
    }
    engine::World& world = engine::World::Current();
    if (SceneLoader* running = Pending()) {
        Logger::LogWarning("SceneLoader: the load of scene " + std::to_string(levelToLoad) +
                           " is ignored, the load of scene " + std::to_string(running->levelToLoad) +
                           " is still under way");
        return;
    }
    // Checked before any object is created, so a refused request leaves no loader behind.
    if (world.Scenes().FindByIndex(levelToLoad) == nullptr) {
        Logger::LogError("SceneLoader: there is no scene with build index " + std::to_string(levelToLoad));
        return;
    }
    if (withLoadingScreen && world.Scenes().FindByIndex(loadingScene) == nullptr) {
        Logger::LogError("SceneLoader: there is no loading scene (build index " + std::to_string(loadingScene) +
                         "); loading scene " + std::to_string(levelToLoad) + " directly");
        withLoadingScreen = false;
    }
    engine::ComponentRegistry::Ensure<LoadingScene>();
    engine::RegisterRenderComponents();  // the loading scene's file names the text and camera types

    engine::GameObject* object = world.CreateGameObject(kLoaderNamePrefix + std::to_string(levelToLoad));
    SceneLoader* loader = object->AddComponent<SceneLoader>();
    world.DontDestroyOnLoad(object);

    // Awake reads none of these fields, but the scene event handlers do, so they must be set
    // before the LoadScene call below.
    loader->levelToLoad = levelToLoad;
    loader->levelData = std::move(levelData);
    loader->withLoadingScreen = withLoadingScreen;
    // Text and font are resolved while the old scene is still loaded; if no fonts are found,
    // loadingFont stays empty.
    loader->loadingString = StringExtensions::Localize(kLoadingTextKey);
    if (ILanguageFonts* fonts = ILanguageFonts::Find(world))
        loader->loadingFont = fonts->GetFont(CurrentLanguageCode());
    pending_ = loader;

    // LoadLevel(2) loads scene 4 here and scene 2 later from LoadingRoutine; LoadLevel(2, false)
    // loads scene 2 right here.
    world.LoadScene(withLoadingScreen ? loadingScene : levelToLoad);
}

void SceneLoader::Awake() {
    engine::World& world = gameObject()->world();
    const engine::Handle<SceneLoader> self(this);
    loadedToken_ = world.sceneLoaded.Add([self](engine::Scene scene, engine::LoadSceneMode) {
        if (SceneLoader* loader = self.Get()) loader->OnSceneLoaded(scene);
    });
    unloadedToken_ = world.sceneUnloaded.Add([self](engine::Scene scene) {
        if (SceneLoader* loader = self.Get()) loader->OnSceneUnloaded(scene);
    });
    registered_ = true;
}

void SceneLoader::OnDestroy() { Withdraw(); }

// Runs when the target is reached and again from OnDestroy; registered_ turns the second call into
// a no-op.
void SceneLoader::Withdraw() {
    if (!registered_) return;
    engine::World& world = gameObject()->world();
    world.sceneLoaded.Remove(loadedToken_);
    world.sceneUnloaded.Remove(unloadedToken_);
    registered_ = false;
}

void SceneLoader::OnSceneLoaded(const engine::Scene& scene) {
    if (reachedTarget_) return;
    engine::World& world = gameObject()->world();
    // From here on a new scene change may be requested, also by the receivers below.
    if (!withLoadingScreen) reachedTarget_ = true;
    // On a passage through the loading scene this runs twice with the same table, so a receiver
    // there that moves a value out takes it from the target scene.
    if (levelData) {
        engine::AnyTable& data = *levelData;
        world.Broadcast<ILevelDataReceiver>([&data](ILevelDataReceiver& receiver) { receiver.OnLevelDataSet(data); });
    }
    if (reachedTarget_) {
        // Unsubscribes at once, so a further scene change, perhaps requested by a receiver above,
        // no longer reaches this loader.
        Withdraw();
        return;
    }
    if (scene.buildIndex == loadingScene) StartCoroutine(LoadingRoutine());
}

// While withLoadingScreen is set, the unload belongs to the step into the loading scene, and the
// loader is still needed for the second load.
void SceneLoader::OnSceneUnloaded(const engine::Scene& /*scene*/) {
    // Deferred: the scene switch that raised this unload creates the next scene and raises
    // its loaded event before the object goes, so the payload still reaches that scene.
    if (!withLoadingScreen) gameObject()->world().Destroy(gameObject());
}

engine::Routine SceneLoader::LoadingRoutine() {
    engine::World& world = gameObject()->world();
    // A loading scene without any text is accepted; the routine then just goes on to the target.
    if (engine::TextMesh* text = world.FindObjectOfType<engine::TextMesh>()) {
        text->font = loadingFont;
        text->text = loadingString;
    }
    co_await engine::NextFrame();
    co_await engine::NextFrame();
    CollectGarbage();
    UnloadUnusedAssets();
    CollectGarbage();
    // Must be cleared before the load, because the handlers read it during the switch. Left true,
    // the target would not be recognised, the loader would stay pending, and later LoadLevel calls
    // would be ignored.
    withLoadingScreen = false;
    world.LoadScene(levelToLoad);
}

}  // namespace tilehop
