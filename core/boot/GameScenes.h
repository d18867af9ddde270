#pragma once
// The game's build list of scenes. Scene contents come from the scene files
// "Scenes/<name>" and from the builders that each subsystem attaches to its scene.
namespace engine {
class SceneRegistry;
}

namespace tilehop {

enum class Scenes { Init = 1, MainMenu = 2, Ingame = 3, Loading = 4, LevelEditor = 5, RandomMenu = 6 };

namespace GameScenes {
constexpr int kSplash = 0;
constexpr const char* kSplashName = "Splash";
constexpr const char* kInitName = "Init";
constexpr const char* kMainMenuName = "MainMenu";
constexpr const char* kIngameName = "Ingame";
constexpr const char* kLoadingName = "Loading";
constexpr const char* kLevelEditorName = "LevelEditor";
constexpr const char* kRandomMenuName = "RandomMenu";
constexpr const char* kAgreementSceneName = "AgreementScene";
// The world map on its own, reached by name (the menu shows the same map as a panel).
constexpr const char* kWorldMapName = "WorldMap";
// Developer scenes no menu opens (the window's --dev-scene loads them by name).
constexpr const char* kAccessoriesTestName = "Accessories Test";
constexpr const char* kCostumeUIName = "Costume UI";
constexpr const char* kDeveloperScenes[] = {kAccessoriesTestName, kCostumeUIName};

// Registers build indices 0 to 6 and the scenes reached by name only.
void Register(engine::SceneRegistry& registry);
}  // namespace GameScenes

}  // namespace tilehop
