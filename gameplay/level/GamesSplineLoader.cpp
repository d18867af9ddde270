/*
 * Copies the template held in gameSplinePrefab and passes the description to the copy's
 * Initialize, so the template itself is not the object being initialised.
 */
#include "gameplay/level/GamesSplineLoader.h"

#include "core/util/Logger.h"
#include "engine/scene/World.h"

namespace tilehop {

GameSpline* GamesSplineLoader::InstantiateGameSpline(const GameSplineData* data) {
    GameSpline* prefab = gameSplinePrefab.Get();
    if (!prefab) {
        Logger::LogError("GamesSplineLoader: no spline template set");
        return nullptr;
    }
    engine::GameObject* copy = engine::Instantiate(*prefab->gameObject());
    // Instantiate's result is checked before use; a null copy ends in the same error.
    GameSpline* spline = copy ? copy->GetComponent<GameSpline>() : nullptr;
    if (!spline) {
        Logger::LogError("GamesSplineLoader: the copy of the spline template has no GameSpline");
        return nullptr;
    }
    spline->Initialize(data);
    return spline;
}

}  // namespace tilehop
