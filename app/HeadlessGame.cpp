#include "app/HeadlessGame.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "app/AnalyticsEcho.h"
#include "app/EditorRun.h"
#include "app/RunSession.h"
#include "app/StartupServices.h"
#include "core/boot/BootComponents.h"
#include "core/boot/GameScenes.h"
#include "core/save/FileManager.h"
#include "core/save/FixKeyEncryptor.h"
#include "core/save/GameSaveDatabase.h"
#include "core/save/SaveManager.h"
#include "core/util/LocalizationManager.h"
#include "editor/EditorComponents.h"
#include "editor/input/EditorInputComponents.h"
#include "engine/anim/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "engine/math/Random.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/ComponentRegistry.h"
#include "gameplay/run/RunComponents.h"
#include "gameplay/run/autoplay/AutoPlayer.h"
#include "meta/MetaComponents.h"
#include "meta/ads/AdSettings.h"
#include "meta/analytics/AnalysisManager.h"
#include "platform/localization/Localization.h"
#include "visuals/VisualsComponents.h"

namespace tilehop {

namespace HeadlessGame {

void RegisterGame(engine::World& world) {
    engine::RegisterRenderComponents();
    RegisterVisualsComponents();
    RegisterRunComponents();
    RegisterMetaComponents();
    RegisterEditorComponents();
    RegisterEditorInputComponents();
    RegisterBootComponents();
    engine::ComponentRegistry::Ensure<StartupServices>();
    engine::ComponentRegistry::Ensure<LocalizationManager>();
    GameScenes::Register(world.Scenes());
    // The texts of the current language for every scene the world loads.
    LocalizationManager::Ensure(world);
}

// The saved language, or the default one, for the texts of every scene.
void InstallLocalization(const std::string& languageCode) {
    platform::Localization::Shared().SetLanguageOrDefault(languageCode);
}

void ConnectSubsystems() {
    SaveManager* save = SaveManager::Instance();
    if (save != nullptr) AnalysisManager::ListenTo(*save);
    AnalysisManager::EnableFile(true);
    InstallLocalization(save != nullptr ? save->GetLanguageCode(platform::Localization::kDefaultLanguage)
                                        : std::string(platform::Localization::kDefaultLanguage));
}

constexpr int32_t kHeadlessRandomSeed = 177;

void ChooseAdProvider(const GameRunOptions& options, bool window) {
    AdSettings::SetDefault(window ? AdProviderChoice::Simulated : AdProviderChoice::Instant);
    AdSettings::SetCommandLineChoice(AdSettings::FromName(options.adProvider));
}

bool ApplyFolders(const GameRunOptions& options, std::ostream& err) {
    if (!options.assetsDir.empty()) engine::Application::SetDataPath(options.assetsDir);
    if (!options.saveDir.empty()) engine::Application::SetPersistentDataPath(options.saveDir);
    const std::string folder = engine::Application::PersistentDataPath();
    std::string reason;
    if (GameSaveDatabase::PrepareStorageFolder(folder, reason)) {
        // What the level editor writes (levels, environments, splines) goes to the player's
        // folder, layered over the packaged resources: the game loads a level saved there at
        // once, and the shipped files are never written.
        FileManager::SetResourcesRoot(engine::FileSystem::Combine(folder, std::string(FileManager::resources)));
        return true;
    }
    err << "tilehop: the save folder cannot be used (" << reason << "); choose another one with --save-dir\n";
    return false;
}

std::string SaveProblem() {
    if (FixKeyEncryptor::IsReady()) return {};
    return std::string("saving is off: the save cipher settings (") + FixKeyEncryptor::kConfigResource + ", or " +
           FixKeyEncryptor::kKeyVariable + " and " + FixKeyEncryptor::kIvVariable +
           ") are missing or invalid, so nothing of this session is saved";
}

int Run(const GameRunOptions& options, std::ostream& out, std::ostream& err) {
    if (!ApplyFolders(options, err)) return 2;
    if (const std::string problem = SaveProblem(); !problem.empty()) err << "tilehop: " << problem << "\n";

    // However the game ends, in this order: the world hears that the application quits (the
    // sound pools are released), the world goes, then the audio output it played on (unless a
    // caller opened that output on purpose and still reads it).
    struct CloseAudio {
        ~CloseAudio() {
            if (!engine::Audio::IsOpenedOnPurpose()) engine::Audio::Close();
        }
    } closeAudio;
    // A headless run is repeatable: decorations, sound choices and whatever else draws from the
    // built-in random generator start from the same state every time.
    engine::Random::InitState(kHeadlessRandomSeed);
    engine::World world;
    RegisterGame(world);
    ConnectSubsystems();
    ChooseAdProvider(options, false);
    // A game keeps no animator call logs: they would grow with every trigger of the run.
    engine::Animator::SetCallLogs(false);
    engine::HeadlessRunner runner(world, 1.0 / options.fps);
    struct Quit {
        engine::World& world;
        ~Quit() { world.SendApplicationQuit(); }
    } quit{world};

    if (options.editor) return EditorRun::RunHeadless(runner, options, out, err);

    std::string error;
    std::shared_ptr<engine::AnyTable> payload = RunSession::PayloadFor(options, error);
    if (!payload) {
        err << "tilehop: " << error << "\n";
        return 3;
    }
    std::unique_ptr<AutoPlayer> player;
    if (options.player == GameRunOptions::Player::Idle) {
        player = std::make_unique<IdlePlayer>();
    } else {
        player = std::make_unique<OraclePlayer>(options.tapOffset);
    }

    RunSession session(runner, &out);
    if (options.printTrack) session.PrintTrack(out);
    session.Load(payload);
    const bool tutorial = options.kind == GameRunOptions::RunKind::Tutorial;
    if (tutorial) {
        // The tutorial's analytics ids, in the order they are sent.
        engine::GameObject* echo = engine::GameObject::Create("Analytics echo");
        engine::DontDestroyOnLoad(echo);
        echo->AddComponent<AnalyticsEcho>()->out = &out;
    }
    const RunResult result =
        tutorial ? session.RunTutorial(*player, options.maxSeconds) : session.RunUntilEnd(*player, options.maxSeconds);
    out << result.ResultLine() << "\n";
    if (result.state == GameState::FinishedSuccess) return 0;
    if (result.state == GameState::FinishedFailed) return 1;
    if (options.kind == GameRunOptions::RunKind::Endless && result.state == GameState::Playing) return 0;
    return 3;
}

}  // namespace HeadlessGame

}  // namespace tilehop
