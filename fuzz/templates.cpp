// Feeds arbitrary bytes to the template reader: JSON to an object tree with its components'
// reflected fields, for every component type of the shipped templates. A tree that builds must
// write to JSON that builds to the same JSON again. A template that is a segment database
// (the shipped one's shape: objects carrying only a SegmentDatabase) is also made live, which
// checks and seeds its content, and asked for segments as the segment generator does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include <nlohmann/json.hpp>

#include "core/boot/LoadingScene.h"
#include "core/config/ConfigDatabase.h"
#include "core/save/SaveDatabase.h"
#include "core/save/SaveManager.h"
#include "engine/anim/Animator.h"
#include "engine/core/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/MeshFilter.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/Templates.h"
#include "gameplay/ball/Ball.h"
#include "gameplay/ball/BallController.h"
#include "gameplay/ball/BallCurves.h"
#include "gameplay/beat/BeatController.h"
#include "gameplay/generation/EndlessController.h"
#include "gameplay/generation/SegmentDatabase.h"
#include "gameplay/level/Checkpoint.h"
#include "gameplay/level/Level.h"
#include "gameplay/level/Pickup.h"
#include "gameplay/level/PrefabDatabase.h"
#include "gameplay/level/Tile.h"
#include "gameplay/run/CameraController.h"
#include "gameplay/run/GameController.h"
#include "gameplay/run/GameInputController.h"
#include "gameplay/run/LevelController.h"
#include "gameplay/run/StartMachine.h"
#include "gameplay/run/StartMachineAnimationController.h"
#include "gameplay/run/StartMachineController.h"
#include "gameplay/stats/PlayStatsController.h"
#include "visuals/batching/Batchable.h"
#include "visuals/effects/BelowPlatformGlow.h"
#include "visuals/effects/SpikeGlow.h"
#include "visuals/environment/Background.h"
#include "visuals/environment/EnvironmentManager.h"
#include "visuals/quality/QualityManager.h"

namespace tilehop {

namespace {

using Json = nlohmann::ordered_json;

// True when every object of the tree carries nothing but SegmentDatabase components.
bool OnlySegmentDatabases(const engine::GameObject& go) {
    for (size_t i = 1; i < go.ComponentCount(); ++i) {
        if (dynamic_cast<const SegmentDatabase*>(go.ComponentAt(i)) == nullptr) return false;
    }
    const engine::Transform* t = go.transform();
    for (size_t i = 0; i < t->ChildCount(); ++i) {
        if (!OnlySegmentDatabases(*t->GetChild(i)->gameObject())) return false;
    }
    return true;
}

void AskForSegments(SegmentDatabase& database) {
    (void)database.CheckContent();
    for (int32_t tiles : {0, 4, 37, 120, 400, -5}) (void)database.RandomSegment(tiles);
    for (float d : {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f}) (void)database.GetWeightForDifficulty(d);
    for (const Weight& daily : database.dailyWeightEntries) {
        database.InitWithSeed(737424, &daily);
        (void)database.RandomSegment(4);
    }
}

}  // namespace

}  // namespace tilehop

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace tilehop;
    static const bool quiet = [] {
        // Quiet: the debug-mode set-up switches the log itself back on, so only the console is
        // turned off.
        engine::Log::SetConsoleEnabled(false);
        return true;
    }();
    (void)quiet;
    const Json json = Json::parse(data, data + size, nullptr, false);
    if (json.is_discarded()) return 0;

    engine::World world;
    engine::GameObject* root = engine::Templates::BuildFromJson(json, "fuzz");
    if (root == nullptr) return 0;
    const Json written = engine::Templates::ToJson(*root);
    engine::GameObject* again = engine::Templates::BuildFromJson(written, "fuzz again");
    if (again == nullptr || engine::Templates::ToJson(*again) != written) std::abort();

    if (root->GetComponent<SegmentDatabase>() != nullptr && OnlySegmentDatabases(*root)) {
        engine::GameObject* live = world.Instantiate(*root);
        if (live == nullptr) std::abort();
        if (SegmentDatabase* database = live->GetComponent<SegmentDatabase>()) AskForSegments(*database);
    }
    return 0;
}
