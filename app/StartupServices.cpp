/*
 * Backs the start-up registry check with the prefab database singleton.
 */
#include "app/StartupServices.h"

#include "gameplay/level/PrefabDatabase.h"

namespace tilehop {

// False when Instance() gives null.
bool StartupServices::EnsureTemplateRegistry() { return PrefabDatabase::Instance() != nullptr; }

}  // namespace tilehop
