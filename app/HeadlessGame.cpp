#include "app/HeadlessGame.h"

#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "app/RunSession.h"
#include "core/boot/GameScenes.h"
#include "core/gui/GuiServices.h"
#include "core/save/FixKeyEncryptor.h"
#include "core/save/GameSaveDatabase.h"
#include "core/save/SaveManager.h"
#include "core/util/Logger.h"
#include "core/util/StringExtensions.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/io/Application.h"
#include "engine/io/Resources.h"
#include "engine/render/RenderComponents.h"
#include "engine/scene/World.h"
#include "gameplay/run/RunComponents.h"
#include "gameplay/run/autoplay/AutoPlayer.h"
#include "meta/MetaComponents.h"
#include "meta/analytics/AnalysisManager.h"
#include "visuals/VisualsComponents.h"

namespace HeadlessGame {

void RegisterGame(engine::World& world) {
    engine::RegisterRenderComponents();
    RegisterVisualsComponents();
    RegisterRunComponents();
    RegisterMetaComponents();
    GameScenes::Register(world.Scenes());
}

void InstallLocalization(const std::string& languageCode) {
    // The texts of one language: a flat {"key": "text"} file per language code. A key without
    // a text (or a language without a file) shows the key.
    std::unordered_map<std::string, std::string> texts;
    if (std::optional<nlohmann::ordered_json> file = engine::Resources::LoadJson("Localization/" + languageCode)) {
        if (file->is_object()) {
            for (const auto& [key, value] : file->items()) {
                if (value.is_string()) texts.emplace(key, value.get<std::string>());
            }
        } else {
            Logger::LogError("Localization/" + languageCode + ": not an object of texts");
        }
    }
    auto shared = std::make_shared<const std::unordered_map<std::string, std::string>>(std::move(texts));
    StringExtensions::SetLocalizer([shared](const std::string& key) {
        auto it = shared->find(key);
        return it != shared->end() ? it->second : key;
    });
}

void ConnectSubsystems() {
    SaveManager* save = SaveManager::Instance();
    if (save != nullptr) AnalysisManager::ListenTo(*save);
    InstallLocalization(save != nullptr ? save->GetLanguageCode("en") : std::string("en"));
}

bool ApplyFolders(const GameRunOptions& options, std::ostream& err) {
    if (!options.assetsDir.empty()) engine::Application::SetDataPath(options.assetsDir);
    if (!options.saveDir.empty()) engine::Application::SetPersistentDataPath(options.saveDir);
    const std::string folder = engine::Application::PersistentDataPath();
    std::string reason;
    if (GameSaveDatabase::PrepareStorageFolder(folder, reason)) return true;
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

    engine::World world;
    RegisterGame(world);
    ConnectSubsystems();
    engine::HeadlessRunner runner(world, 1.0 / options.fps);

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
        // The tutorial's analytics ids, in the order they are sent, then on to the facade.
        auto previous = tilehop::GuiServices::Get().sendAnalyticsEvent;
        tilehop::GuiServices::Get().sendAnalyticsEvent = [&out, previous](const std::string& eventId) {
            out << "analytics " << eventId << "\n";
            if (previous) previous(eventId);
        };
    }
    const RunResult result =
        tutorial ? session.RunTutorial(*player, options.maxSeconds) : session.RunUntilEnd(*player, options.maxSeconds);
    if (tutorial) tilehop::GuiServices::Get().sendAnalyticsEvent = nullptr;
    out << result.ResultLine() << "\n";
    if (result.state == GameState::FinishedSuccess) return 0;
    if (result.state == GameState::FinishedFailed) return 1;
    if (options.kind == GameRunOptions::RunKind::Endless && result.state == GameState::Playing) return 0;
    return 3;
}

}  // namespace HeadlessGame
