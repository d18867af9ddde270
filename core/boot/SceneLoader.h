#pragma once
// Every scene change of the running game goes through SceneLoader::LoadLevel. A call names the
// target scene by build index, says whether to pass through the loading scene (the default)
// and may hand over a payload table (see PayloadKeys.h for its keys).
//
// LoadLevel creates the object "Level Loader <index>" carrying a SceneLoader and keeps it
// across scene loads. After every scene load it sees, when a payload was given, every
// component of every active object that implements ILevelDataReceiver gets OnLevelDataSet
// with the table (persistent objects included), after the scene's objects were created and
// before any of them starts. On the loading scene the loader puts the localised
// "Loading.Loading" text, in the font of the current language, into the scene's first text,
// waits two frames, releases unused memory and loads the target. The loader's object is
// destroyed with the scene change that follows the last load it drives, so the payload has
// reached the target scene before it goes.
//
// Only one scene change runs at a time: a request made while a loader has not yet reached
// its target is ignored with a logged warning (a run's exits may fire more than once). A
// target or loading scene missing from the build list is a logged error; a missing loading
// scene falls back to loading the target directly.
#include <memory>
#include <string>

#include "engine/core/AnyTable.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Scene.h"

namespace tilehop {

class SceneLoader : public engine::Component {
    ENGINE_COMPONENT(SceneLoader)

  public:
    static constexpr int loadingScene = 4;
    static constexpr const char* kLoaderNamePrefix = "Level Loader ";
    static constexpr const char* kLoadingTextKey = "Loading.Loading";

    // The payload table; null means no payload (no message is sent). An empty table is a
    // payload and is delivered.
    using Payload = std::shared_ptr<engine::AnyTable>;

    static void LoadLevel(int levelToLoad, bool withLoadingScreen, Payload levelData);
    static void LoadLevel(int levelToLoad) { LoadLevel(levelToLoad, true, nullptr); }
    static void LoadLevel(int levelToLoad, bool withLoadingScreen) {
        LoadLevel(levelToLoad, withLoadingScreen, nullptr);
    }
    static void LoadLevel(int levelToLoad, Payload levelData) { LoadLevel(levelToLoad, true, std::move(levelData)); }

    // The loader whose scene change has not reached its target yet, else null.
    static SceneLoader* Pending();

    // The current language's code, from the localisation service of the loaded scenes
    // (ILocalization); "" without one, which gives the font manager's default font.
    static std::string CurrentLanguageCode();

    int levelToLoad = -1;
    // True while the loader still has to pass through the loading scene; cleared just before
    // the target is loaded from there.
    bool withLoadingScreen = false;
    Payload levelData;
    std::string loadingString;
    std::string loadingFont;

    // True once the target scene has loaded (the loader then only waits to be destroyed).
    bool ReachedTarget() const { return reachedTarget_; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void OnSceneLoaded(const engine::Scene& scene);
    void OnSceneUnloaded(const engine::Scene& scene);
    void Withdraw();
    engine::Routine LoadingRoutine();

    engine::EventToken loadedToken_{};
    engine::EventToken unloadedToken_{};
    bool registered_ = false;
    bool reachedTarget_ = false;

    static inline engine::Handle<SceneLoader> pending_;
};

}  // namespace tilehop
