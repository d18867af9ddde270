/*
 * Turns the save's used character into a fresh instance of its ball prefab; without a registry, a
 * save or a prefab the result is null, so callers must check it.
 */
#include "meta/worldmap/IWorldMapCharacterModel.h"

#include "core/save/SaveManager.h"
#include "engine/scene/World.h"
#include "gameplay/level/PrefabDatabase.h"

namespace tilehop {

engine::GameObject* BallTemplateCharacterModel::MakeModel(engine::Transform* parent) {
    const PrefabDatabase* registry = PrefabDatabase::Instance();
    SaveManager* save = SaveManager::Instance();
    if (registry == nullptr || save == nullptr) return nullptr;
    engine::GameObject* prefab = registry->GetBallPrefab(save->GetUsedCharacter());
    return prefab != nullptr ? engine::Instantiate(*prefab, parent) : nullptr;
}

}  // namespace tilehop
