/*
 * Supplies a headless world with scenes and recording components on which scene changes can be
 * observed. SetUp registers the scenes, hooks the load event, starts scene 1 and then adds a
 * persistent localisation service. From there a test steps the runner and reads what the probes,
 * the load lists and the shared event log have gathered. The localisation service reads its
 * language through a pointer into the fixture, so a test switches language by assigning a string.
 */
#pragma once
// A small build list for scene-change tests: 1 "TestInit" (the caller, with a font manager),
// 2 "TestMenu", 3 "TestGame" and 4 the real loading scene; 2 to 4 get a payload receiver, and
// the game scene also an inactive one. Every receiver logs what it gets and when it starts.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/boot/ILevelDataReceiver.h"
#include "core/boot/SceneLoader.h"
#include "core/util/ILocalization.h"
#include "engine/core/AnyTable.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/time/Time.h"
#include "meta/options/FontManager.h"

namespace tilehop {

namespace sceneloadertest {

class SceneLoaderPayloadProbe;
using PayloadProbe = SceneLoaderPayloadProbe;

// The static local gives every user of this header the same list, created at first use. It
// outlives a single test, so SetUp has to clear it.
inline std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
}

class SceneLoaderPayloadProbe : public engine::Component, public ILevelDataReceiver {
    ENGINE_COMPONENT(SceneLoaderPayloadProbe)
  public:
    // Points at the table without owning it, for comparing addresses. It may be followed only
    // while the test still holds the payload.
    const engine::AnyTable* received = nullptr;
    int calls = 0;
    // Can only be set by a payload that arrives after Start; it stays false when the payload comes
    // first or never comes, so check it together with calls.
    bool startedBeforePayload = false;
    bool started = false;
    size_t loadersSeen = 0;  // loader objects alive when the payload came

    void OnLevelDataSet(engine::AnyTable& data) override {
        ++calls;
        received = &data;
        // Counts inactive loaders too. The count is taken during delivery because the loader may
        // be gone by the time the test regains control.
        loadersSeen = gameObject()->world().FindObjectsOfType<SceneLoader>(true).size();
        if (started) startedBeforePayload = true;
        Events().push_back(gameObject()->Name() + ".payload");
    }

  protected:
    void Start() override {
        started = true;
        Events().push_back(gameObject()->Name() + ".Start");
    }
};

// The localisation service: texts are "[language]key" in the language the test sets.
class SceneLoaderTestLocalization : public engine::Component, public ILocalization {
    ENGINE_COMPONENT(SceneLoaderTestLocalization)
  public:
    // Must be set before the first call, since both methods dereference it. Each call reads the
    // string afresh, so an assignment in the test shows at the next lookup.
    const std::string* language = nullptr;
    std::string Localize(const std::string& key) const override { return "[" + *language + "]" + key; }
    std::string CurrentLanguageCode() const override { return *language; }
};

inline PayloadProbe* AddProbe(engine::World& w, const std::string& name, bool active = true) {
    engine::GameObject* go = w.CreateGameObject(name);
    // Deactivated before the probe is added, so the component joins an object that is already
    // inactive and does not wake in between.
    if (!active) go->SetActive(false);
    return go->AddComponent<PayloadProbe>();
}

// Returns the owning objects and not the components, so tests can read the loader's name as well
// as count. Loaders on inactive objects are included.
inline std::vector<engine::GameObject*> Loaders(engine::World& w) {
    std::vector<engine::GameObject*> out;
    for (SceneLoader* l : w.FindObjectsOfType<SceneLoader>(true)) out.push_back(l->gameObject());
    return out;
}

class SceneLoaderTest : public ::testing::Test {
  protected:
    engine::World world;
    // Declared after the world because it is built from it; members are constructed in order of
    // declaration.
    engine::HeadlessRunner run{world};
    std::vector<std::string> loadedScenes;
    // Runs parallel to loadedScenes: the same index in both lists belongs to the same load.
    std::vector<int64_t> loadedFrames;

    void SetUp() override {
        Events().clear();
        world.Scenes().Register(1, "TestInit", [](engine::World& w) {
            auto* fonts = w.CreateGameObject("Fonts")->AddComponent<FontManager>();
            fonts->fonts = {{"de", "Fonts/German"}, {"zh-CHS", "Fonts/Chinese"}};
            fonts->defaultFont = "Fonts/Default";
        });
        world.Scenes().Register(2, "TestMenu", [](engine::World& w) { AddProbe(w, "Menu"); });
        world.Scenes().Register(3, "TestGame", [](engine::World& w) {
            AddProbe(w, "Game");
            AddProbe(w, "Hidden", false);
        });
        // The builder adds just a probe. The text that tests find in this scene comes from its
        // scene file.
        world.Scenes().Register(SceneLoader::loadingScene, "Loading",
                                [](engine::World& w) { AddProbe(w, "LoadingProbe"); });
        // Hooked up before StartScene, so the first scene is recorded as entry 0 and later loads
        // count from 1.
        world.sceneLoaded.Add([this](engine::Scene s, engine::LoadSceneMode) {
            loadedScenes.push_back(s.name);
            loadedFrames.push_back(engine::Time::FrameCount());
            Events().push_back("loaded:" + s.name);
        });
        run.StartScene(1);
        // The localisation manager lives across scene loads.
        engine::GameObject* localization = world.CreateGameObject("Localization");
        localization->AddComponent<SceneLoaderTestLocalization>()->language = &language;
        world.DontDestroyOnLoad(localization);
        // Gives the components of the first scene a frame to start before the test body runs.
        run.Step();
    }

    // Gives null when no object of that name is found, so a test that dereferences the result
    // directly relies on the scene having loaded.
    template <class T>
    T* FindIn(const std::string& objectName) {
        engine::GameObject* go = world.Find(objectName);
        return go ? go->GetComponent<T>() : nullptr;
    }

    // Starts as a code that has its own font entry, so the default font shows up only when a test
    // asks for it.
    std::string language = "de";
};

}  // namespace sceneloadertest

}  // namespace tilehop
