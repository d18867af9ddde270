#pragma once
// A localisation service for tests: the text of a key is `prefix` + key, the language code is
// `language`. It lives on its own object, kept across scene loads; destroying the object
// removes it.
#include <string>
#include <utility>

#include "core/util/ILocalization.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tilehop {

class TestLocalization : public engine::Component, public ILocalization {
    ENGINE_COMPONENT(TestLocalization)

  public:
    std::string prefix;
    std::string language;

    std::string Localize(const std::string& key) const override { return prefix + key; }
    std::string CurrentLanguageCode() const override { return language; }

    // A new service in the world.
    static TestLocalization* Add(engine::World& world, std::string prefix) {
        engine::GameObject* go = world.CreateGameObject("Test Localization");
        world.DontDestroyOnLoad(go);
        auto* service = go->AddComponent<TestLocalization>();
        service->prefix = std::move(prefix);
        return service;
    }
};

}  // namespace tilehop
