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

// Very large coordinates can need more than 96 characters in this format; snprintf then cuts the
// text short but still terminates it.
std::string VectorText(const engine::Vector3& v) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "(%.2f, %.2f, %.2f)", static_cast<double>(v.x), static_cast<double>(v.y),
                  static_cast<double>(v.z));
    return buf;
}

}  // namespace

// Replaces the current background with a copy of the theme's template. The old one goes first, so
// if the theme yields no template the manager is left with no background, and GroundArea refuses
// to lay ground until a later call succeeds.
void EnvironmentManager::InitBackground(ThemeId themeId, bool manualCreatedGround) {
    if (Background* old = background.Get()) {
        // The ground template was moved out of the background's object when it was set up, so
        // destroying that object alone would leave the template behind in the scene.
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
    // A background without a ground is still kept; only the laying of pieces is refused for it.
    if (groundCopy == nullptr) return;
    groundCopy->transform()->SetParent(root, true);
    const engine::Vector3 p = groundCopy->transform()->Position();
    // Height comes from groundPositionY, the same value the laid pieces use. With
    // manualCreatedGround the template itself is sent to invalidPosition along z; otherwise it
    // stays at its own x and z.
    groundCopy->transform()->SetPosition(
        engine::Vector3{p.x, groundPositionY, manualCreatedGround ? invalidPosition : p.z});
}

// Snaps to the nearest multiple of significance. Under the default rounding mode ties go to the
// even multiple: with significance 10, both 15 and 25 give 20. Significance must not be zero,
// which GroundArea checks before calling.
float EnvironmentManager::Round(float value, float significance) {
    return std::nearbyint(value / significance) * significance;
}

// Counts the pieces needed to cover the span, rounding up and giving at least one. For size 10, a
// span of 23 gives p 2.3 and n 2, so 3; a span of 27 gives n 3, so 3; a span of 0 gives 1. The
// cast needs a p that fits int32_t, so callers must bound it first.
int32_t EnvironmentManager::GroundPiece(float start, float end, float groundSize) {
    const float p = std::fabs(end - start) / groundSize;
    const float n = std::nearbyint(p);
    const int32_t count = static_cast<int32_t>(n);
    return (p > n || count < 1) ? count + 1 : count;
}

void EnvironmentManager::CreateGround(const GameSpline* spline) {
    const platform::SplineComponent* track = spline ? spline->TrackSpline() : nullptr;
    if (track == nullptr) {
        Logger::LogError("EnvironmentManager: no ground without a track spline");
        return;
    }
    CreateGround(track->GetSpline());
}

// Takes the x/z bounding box of the control points' in-handles, with y left at 0. With no control
// points it returns false and leaves min and max untouched.
bool EnvironmentManager::HandleRectangle(const platform::Spline& spline, engine::Vector3& min, engine::Vector3& max) {
    const int count = spline.ControlPointCount();
    if (count == 0) return false;
    const engine::Vector3 first = spline.HandleInPosition(0);
    min = engine::Vector3{first.x, 0.0f, first.z};
    max = min;
    for (int i = 1; i < count; ++i) {
        const engine::Vector3 h = spline.HandleInPosition(i);
        min.x = std::min(min.x, h.x);
        max.x = std::max(max.x, h.x);
        min.z = std::min(min.z, h.z);
        max.z = std::max(max.z, h.z);
    }
    return true;
}

void EnvironmentManager::CreateGround(const platform::Spline& spline) {
    engine::Vector3 min, max;
    if (!HandleRectangle(spline, min, max)) {
        Logger::LogError("EnvironmentManager: the spline has no control points; no ground laid");
        return;
    }
    CreateGround(min, max);
}

// Turns a rectangle into the grid-aligned area to cover and reports the piece size. Laying and
// releasing both go through here, so the same spline gives the same area as long as groundSize has
// not changed in between.
bool EnvironmentManager::GroundArea(const engine::Vector3& quadStart, const engine::Vector3& quadEnd,
                                    engine::Vector3& start, engine::Vector3& end, float& gx, float& gz) const {
    Background* bg = background.Get();
    if (bg == nullptr || bg->Ground() == nullptr) {
        Logger::LogError("EnvironmentManager: no ground template; no ground laid");
        return false;
    }
    gx = bg->groundSize.x;
    gz = bg->groundSize.z;
    // The negated comparisons also reject NaN, which a plain "<= 0" test would let through.
    // Everything after this divides by these sizes.
    if (!(gx > 0.0f) || !(gz > 0.0f) || !std::isfinite(gx) || !std::isfinite(gz)) {
        Logger::LogError("EnvironmentManager: the ground piece has no size; no ground laid");
        return false;
    }
    // Each edge moves out by 0.75 of a piece and then snaps by at most half, so at least a quarter
    // piece of margin remains. With size 10, a span of 12 to 33 becomes 4.5 to 40.5 and then 0 to
    // 40. Edges are multiples of the size, so overlapping areas share one grid.
    start = engine::Vector3{Round(quadStart.x - 0.75f * gx, gx), 0.0f, Round(quadStart.z - 0.75f * gz, gz)};
    end = engine::Vector3{Round(quadEnd.x + 0.75f * gx, gx), 0.0f, Round(quadEnd.z + 0.75f * gz, gz)};
    if (!std::isfinite(start.x) || !std::isfinite(start.z) || !std::isfinite(end.x) || !std::isfinite(end.z)) {
        Logger::LogError("EnvironmentManager: the ground area is not finite; no ground laid");
        return false;
    }
    return true;
}

void EnvironmentManager::CreateGround(const engine::Vector3& quadStart, const engine::Vector3& quadEnd) {
    engine::Vector3 start, end;
    float gx = 0.0f, gz = 0.0f;
    if (!GroundArea(quadStart, quadEnd, start, end, gx, gz)) return;
    // Counted in double: a far-out spline must not overflow the piece count.
    const double px = std::fabs(static_cast<double>(end.x) - start.x) / gx;
    const double pz = std::fabs(static_cast<double>(end.z) - start.z) / gz;
    // GroundPiece returns less than p + 2, so this product is an upper bound on the real count. It
    // must come before the GroundPiece calls, whose int32_t cast relies on a bounded value.
    if ((px + 2.0) * (pz + 2.0) > static_cast<double>(kMaxGroundPiecesPerArea)) {
        Logger::LogError("EnvironmentManager: the ground area " + VectorText(quadStart) + " - " + VectorText(quadEnd) +
                         " needs more than " + std::to_string(kMaxGroundPiecesPerArea) + " pieces; no ground laid");
        return;
    }
    const int32_t countX = GroundPiece(start.x, end.x, gx);
    const int32_t countZ = GroundPiece(start.z, end.z, gz);
    // Tested before the first piece is made, so hitting the total cap never leaves an area half
    // laid. Positions that already hold a piece are counted as new ones here.
    if (grounds.size() + static_cast<size_t>(countX) * static_cast<size_t>(countZ) > kMaxGroundPieces) {
        Logger::LogError("EnvironmentManager: " + std::to_string(grounds.size()) +
                         " ground pieces are laid already; the area " + VectorText(quadStart) + " - " +
                         VectorText(quadEnd) + " would pass " + std::to_string(kMaxGroundPieces) + "; no ground laid");
        return;
    }
    // Neighbouring centres lie at least one full shorter side apart, so half of it matches only a
    // piece already at the same grid position.
    const float minDistance = std::min(gx / 2.0f, gz / 2.0f);
    for (int32_t r = 0; r < countZ; ++r) {
        for (int32_t c = 0; c < countX; ++c) {
            // Positions are piece centres: an area from 0 to 40 with size 10 gets x values 5, 15,
            // 25 and 35.
            CreateGround(engine::Vector3{start.x + gx / 2.0f + static_cast<float>(c) * gx, groundPositionY,
                                         start.z + gz / 2.0f + static_cast<float>(r) * gz},
                         minDistance);
        }
    }
}

void EnvironmentManager::ReleaseGround(const GameSpline* spline) {
    const platform::SplineComponent* track = spline ? spline->TrackSpline() : nullptr;
    if (track != nullptr) ReleaseGround(track->GetSpline());
}

// Recomputes the area from the spline instead of remembering it, so call it while the spline and
// the background are still those the ground was laid with.
void EnvironmentManager::ReleaseGround(const platform::Spline& spline) {
    engine::Vector3 min, max, start, end;
    float gx = 0.0f, gz = 0.0f;
    if (!HandleRectangle(spline, min, max) || !GroundArea(min, max, start, end, gx, gz)) return;
    // The area the pieces were laid over, less a sliver, so the neighbours that only touch
    // its edge keep their count.
    const float inset = 0.01f * std::min(gx, gz);
    DestroyGround(engine::Vector3{start.x + inset, 0.0f, start.z + inset},
                  engine::Vector3{end.x - inset, 0.0f, end.z - inset});
}

// Accepts the two corners in any order. Without a background the piece size is unknown, so nothing
// is removed.
void EnvironmentManager::DestroyGround(const engine::Vector3& quadStart, const engine::Vector3& quadEnd) {
    Background* bg = background.Get();
    if (bg == nullptr) return;
    const engine::Vector3 size = bg->groundSize;
    const float minX = std::min(quadStart.x, quadEnd.x), maxX = std::max(quadStart.x, quadEnd.x);
    const float minZ = std::min(quadStart.z, quadEnd.z), maxZ = std::max(quadStart.z, quadEnd.z);
    const float cx = (minX + maxX) / 2.0f, cz = (minZ + maxZ) / 2.0f;
    const float w = maxX - minX, d = maxZ - minZ;
    std::erase_if(grounds, [&](Ground& g) {
        engine::GameObject* go = g.groundObject.Get();
        if (go == nullptr) return true;  // gone already
        const engine::Vector3 p = go->transform()->Position();
        // Box overlap by centre distance; strict, so touching edges do not count. For an area 0 to
        // 40 with size 10, the inset gives 0.1 to 39.9, so cx is 20 and w is 39.8. The piece at 35
        // gives 30 < 49.8 and is hit; the neighbour at 45 gives 50 and is spared.
        const bool overlaps = std::fabs(p.x - cx) * 2.0f < size.x + w && std::fabs(p.z - cz) * 2.0f < size.z + d;
        // An overlapped entry leaves the list only when DestroyGroundObject returns true;
        // otherwise it stays.
        return overlaps && g.DestroyGroundObject();
    });
}

void EnvironmentManager::CreateGround(const engine::Vector3& position, float minDistance) {
    for (Ground& g : grounds) {
        engine::GameObject* go = g.groundObject.Get();
        // Entries whose object is gone are passed over but still count toward kMaxGroundPieces
        // until DestroyGround drops them.
        if (go == nullptr) continue;
        if (engine::Vector3::Distance(go->transform()->Position(), position) < minDistance) {
            // Where areas overlap, the piece is shared: the request is counted on the existing
            // entry and no second object is made.
            ++g.groundCreaterCalled;
            Logger::LogError("Itt már van padló: " + VectorText(position));
            return;
        }
    }
    Background* bg = background.Get();
    engine::GameObject* groundTemplate = bg ? bg->Ground() : nullptr;
    if (groundTemplate == nullptr) return;
    if (grounds.size() >= kMaxGroundPieces) {
        Logger::LogError("EnvironmentManager: " + std::to_string(kMaxGroundPieces) +
                         " ground pieces are laid already; none at " + VectorText(position));
        return;
    }
    engine::GameObject* piece =
        engine::Instantiate(*groundTemplate, position, groundTemplate->transform()->Rotation(), NonStaticRoot());
    Ground g;
    // The first request counts as one, and each repeat at this position adds one more.
    g.groundCreaterCalled = 1;
    g.groundObject = piece;
    grounds.push_back(g);
}

}  // namespace tilehop
