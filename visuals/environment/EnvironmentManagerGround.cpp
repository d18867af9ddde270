// The theme background and the ground grid of EnvironmentManager.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "core/util/Logger.h"
#include "engine/scene/World.h"
#include "gameplay/level/GameSpline.h"
#include "gameplay/level/PrefabDatabase.h"
#include "platform/spline/Spline.h"
#include "platform/spline/SplineComponent.h"
#include "visuals/environment/EnvironmentManager.h"

namespace tilehop {

namespace {

std::string VectorText(const engine::Vector3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buf;
}

}  // namespace

void EnvironmentManager::InitBackground(ThemeId themeId, bool manualCreatedGround) {
    if (Background* old = background.Get()) {
        if (engine::GameObject* groundTemplate = old->Ground()) engine::Destroy(groundTemplate);
        engine::Destroy(old->gameObject());
    }
    background.Reset();

    PrefabDatabase* prefabs = PrefabDatabase::Instance();
    const ThemeData* themeData = prefabs ? prefabs->GetThemeForId(themeId) : nullptr;
    engine::GameObject* source = themeData ? themeData->background.Get() : nullptr;
    Background* prefab = source ? source->GetComponent<Background>() : nullptr;
    if (prefab == nullptr) {
        Logger::LogError("EnvironmentManager: the theme has no background template");
        return;
    }
    engine::Transform* root = NonStaticRoot();
    engine::GameObject* copy = engine::Instantiate(*source, root);
    Background* bg = copy->GetComponent<Background>();
    background = bg;
    bg->Initialize(isEditor);
    engine::GameObject* groundCopy = bg->Ground();
    if (groundCopy == nullptr) return;
    groundCopy->transform()->SetParent(root, true);
    const engine::Vector3 p = groundCopy->transform()->Position();
    groundCopy->transform()->SetPosition(
        engine::Vector3{p.x, groundPositionY, manualCreatedGround ? invalidPosition : p.z});
}

float EnvironmentManager::Round(float value, float significance) {
    return std::nearbyint(value / significance) * significance;
}

int32_t EnvironmentManager::GroundPiece(float start, float end, float groundSize) {
    const float p = std::fabs(end - start) / groundSize;
    const float n = std::nearbyint(p);
    const int32_t count = static_cast<int32_t>(n);
    return (p > n || count < 1) ? count + 1 : count;
}

void EnvironmentManager::CreateGround(const GameSpline* spline) {
    const platform::SplineComponent* track = spline ? spline->TrackSpline() : nullptr;
    if (track == nullptr) return;
    CreateGround(track->GetSpline());
}

void EnvironmentManager::CreateGround(const platform::Spline& spline) {
    const int count = spline.ControlPointCount();
    if (count == 0) return;
    engine::Vector3 first = spline.HandleInPosition(0);
    float minX = first.x, maxX = first.x, minZ = first.z, maxZ = first.z;
    for (int i = 1; i < count; ++i) {
        const engine::Vector3 h = spline.HandleInPosition(i);
        minX = std::min(minX, h.x);
        maxX = std::max(maxX, h.x);
        minZ = std::min(minZ, h.z);
        maxZ = std::max(maxZ, h.z);
    }
    CreateGround(engine::Vector3{minX, 0.0f, minZ}, engine::Vector3{maxX, 0.0f, maxZ});
}

void EnvironmentManager::CreateGround(const engine::Vector3& quadStart, const engine::Vector3& quadEnd) {
    Background* bg = background.Get();
    if (bg == nullptr || bg->Ground() == nullptr) return;  // nothing to lay the pieces from
    const float gx = bg->groundSize.x;
    const float gz = bg->groundSize.z;
    if (!(gx > 0.0f) || !(gz > 0.0f)) {
        Logger::LogError("EnvironmentManager: the ground piece has no size");
        return;
    }
    const float startX = Round(quadStart.x - 0.75f * gx, gx);
    const float startZ = Round(quadStart.z - 0.75f * gz, gz);
    const float endX = Round(quadEnd.x + 0.75f * gx, gx);
    const float endZ = Round(quadEnd.z + 0.75f * gz, gz);
    const int32_t countX = GroundPiece(startX, endX, gx);
    const int32_t countZ = GroundPiece(startZ, endZ, gz);
    const float minDistance = std::min(gx / 2.0f, gz / 2.0f);
    for (int32_t r = 0; r < countZ; ++r) {
        for (int32_t c = 0; c < countX; ++c) {
            CreateGround(engine::Vector3{startX + gx / 2.0f + static_cast<float>(c) * gx, groundPositionY,
                                         startZ + gz / 2.0f + static_cast<float>(r) * gz},
                         minDistance);
        }
    }
}

void EnvironmentManager::CreateGround(const engine::Vector3& position, float minDistance) {
    for (Ground& g : grounds) {
        engine::GameObject* go = g.groundObject.Get();
        if (go == nullptr) continue;
        if (engine::Vector3::Distance(go->transform()->Position(), position) < minDistance) {
            ++g.groundCreaterCalled;
            Logger::LogError("Itt már van padló: " + VectorText(position));
            return;
        }
    }
    Background* bg = background.Get();
    engine::GameObject* groundTemplate = bg ? bg->Ground() : nullptr;
    if (groundTemplate == nullptr) return;
    engine::GameObject* piece =
        engine::Instantiate(*groundTemplate, position, groundTemplate->transform()->Rotation(), NonStaticRoot());
    Ground g;
    g.groundCreaterCalled = 1;
    g.groundObject = piece;
    grounds.push_back(g);
}

}  // namespace tilehop
