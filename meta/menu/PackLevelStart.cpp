/*
 * Turns a pack index and a level number into stage data and hands it to the scene loader in a
 * shared payload. The database is asked first, so an unknown level never causes a scene change.
 */
#include "meta/menu/PackLevelStart.h"

#include <memory>

#include "core/boot/GameScenes.h"
#include "core/boot/PayloadKeys.h"
#include "core/boot/SceneLoader.h"
#include "engine/core/AnyTable.h"
#include "gameplay/level/PrefabDatabase.h"
#include "gameplay/level/StageData.h"

namespace tilehop::PackLevelStart {

bool LoadLevel(int packIndex, int level) {
    // Level 1 becomes index 0; the lookup and the stage data both carry this index, not the
    // number.
    const int levelIndex = level - 1;
    PrefabDatabase* registry = PrefabDatabase::Instance();
    if (registry == nullptr) return false;
    const std::optional<std::string> resource = registry->GetLevelResource(packIndex, levelIndex);
    if (!resource) return false;  // logged by the database
    auto payload = std::make_shared<engine::AnyTable>();
    payload->Set(PayloadKeys::kStageData, StageData(*resource, packIndex, levelIndex));
    SceneLoader::LoadLevel(static_cast<int>(Scenes::Ingame), true, std::move(payload));
    return true;
}

}  // namespace tilehop::PackLevelStart
