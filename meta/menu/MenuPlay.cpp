/*
 * Looks the world map up by its component name in the registry, so this code needs no header of
 * it. Adventure either opens that panel or packs the first stage's data into a shared payload for
 * the scene loader.
 */
#include "meta/menu/MenuPlay.h"

#include <memory>

#include "core/boot/GameScenes.h"
#include "core/boot/PayloadKeys.h"
#include "core/boot/SceneLoader.h"
#include "core/gui/GuiPanelManager.h"
#include "core/util/Logger.h"
#include "engine/template/ComponentRegistry.h"
#include "gameplay/level/PrefabDatabase.h"
#include "gameplay/level/StageData.h"
#include "meta/analytics/AnalysisManager.h"

namespace tilehop::MenuPlay {

namespace {
constexpr const char* kWorldMapController = "WorldMapController";
constexpr const char* kWorldMapPanel = "WorldMapPanel";
}  // namespace

bool WorldMapAvailable() { return engine::ComponentRegistry::Contains(kWorldMapController); }

std::string FirstPanel(const std::string& requested) {
    // Only the world map's name is ever replaced; any other request, even an empty one, passes
    // through unchecked.
    if (requested == kWorldMapPanel && !WorldMapAvailable()) return "Main Menu Controller Panel";
    return requested;
}

bool Adventure() {
    if (WorldMapAvailable()) {
        if (auto* manager = Varel::GuiManager::GuiPanelManager::Instance()) manager->OpenPanel(kWorldMapPanel);
        if (AnalysisManager* analytics = AnalysisManager::Instance()) analytics->onEvent("EnterAdventureModePanel");
        // No run has started at this point, so the answer is false although the panel was asked to
        // open.
        return false;
    }
    PrefabDatabase* registry = PrefabDatabase::Instance();
    const std::optional<std::string> resource =
        registry != nullptr ? registry->GetLevelResource(kFirstStagePack, kFirstStageLevel) : std::nullopt;
    // A missing database and an unknown stage both arrive here as an empty optional.
    if (!resource) {
        Logger::LogError("MenuPlay: there is no first adventure level to start");
        return false;
    }
    auto payload = std::make_shared<engine::AnyTable>();
    payload->Set(PayloadKeys::kStageData, StageData(*resource, kFirstStagePack, kFirstStageLevel));
    SceneLoader::LoadLevel(static_cast<int>(Scenes::Ingame), true, std::move(payload));
    return true;
}

}  // namespace tilehop::MenuPlay
