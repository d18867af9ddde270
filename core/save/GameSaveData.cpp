#include "core/save/GameSaveData.h"

std::shared_ptr<GameSaveData> GameSaveData::GetCreateEmpty() { return std::make_shared<GameSaveData>(); }
