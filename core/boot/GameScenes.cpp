/*
 * Fills the scene registry with the scenes that have a build index and those reached by name.
 */
#include "core/boot/GameScenes.h"

#include "engine/scene/SceneRegistry.h"

namespace tilehop {

namespace GameScenes {

void Register(engine::SceneRegistry& registry) {
    registry.Register(kSplash, kSplashName);
    // SceneLoader::loadingScene repeats the number of Scenes::Loading, so renumbering the enum
    // means changing both.
    registry.Register(static_cast<int>(Scenes::Init), kInitName);
    registry.Register(static_cast<int>(Scenes::MainMenu), kMainMenuName);
    registry.Register(static_cast<int>(Scenes::Ingame), kIngameName);
    registry.Register(static_cast<int>(Scenes::Loading), kLoadingName);
    registry.Register(static_cast<int>(Scenes::LevelEditor), kLevelEditorName);
    registry.Register(static_cast<int>(Scenes::RandomMenu), kRandomMenuName);
    // These share -1 in place of a build index, so SceneLoader::LoadLevel, which takes an index,
    // is not the way to reach them.
    registry.Register(-1, kAgreementSceneName);
    registry.Register(-1, kWorldMapName);
    for (const char* name : kDeveloperScenes) registry.Register(-1, name);
}

}  // namespace GameScenes

}  // namespace tilehop
