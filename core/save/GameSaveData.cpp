/*
 * Builds the bare base section, shared and holding no records.
 */
#include "core/save/GameSaveData.h"

namespace tilehop {

std::shared_ptr<GameSaveData> GameSaveData::GetCreateEmpty() { return std::make_shared<GameSaveData>(); }

}  // namespace tilehop
