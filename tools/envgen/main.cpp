// envgen: writes the environment content: per theme the decoration templates, the ground plate,
// the background and their materials, and the environment file of every level and segment in
// the resources that names one (its items stand beside the track, on both sides of its spline).
//
//   envgen --out <resource root>
//
// Everything is made from the tables in ThemeContent.cpp and the level files, with a random
// source seeded by each level's name, so a second run writes the same bytes. Write the content
// again with `envgen --out assets` after a change of the levels, their splines or the tables.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <string>
#include <vector>

#include "core/save/FileManager.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "engine/scene/World.h"
#include "gameplay/level/GameSpline.h"
#include "gameplay/level/GameSplineTemplates.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/LevelEnvironmentData.h"
#include "gameplay/level/SerializedLevelDataManager.h"
#include "platform/spline/SplineComponent.h"
#include "tools/envgen/ThemeContent.h"

namespace tilehop {

namespace {

using engine::Vector3;

// A small deterministic source (the same numbers on every machine).
class Random {
  public:
    explicit Random(const std::string& seedText) {
        for (unsigned char c : seedText) state = (state ^ c) * 1099511628211ull;
    }
    // In [0, 1).
    float Next() {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<float>((state >> 40) & 0xFFFFFF) / 16777216.0f;
    }
    float Range(float a, float b) { return a + (b - a) * Next(); }
    size_t Index(size_t n) { return std::min(n - 1, static_cast<size_t>(Next() * static_cast<float>(n))); }

  private:
    uint64_t state = 1469598103934665603ull;
};

bool WriteText(const std::string& path, const std::string& text) {
    if (!engine::FileSystem::CreateDirectories(engine::FileSystem::DirectoryName(path))) return false;
    std::ofstream f(path, std::ios::binary | std::ios::trunc);
    f << text;
    return static_cast<bool>(f);
}

// The items beside one level's track. Each candidate stands a few units off the spline, on the
// far side (up the screen) higher and nearer, on the camera's side lower and further out, and
// keeps clear of every item placed before it.
LevelEnvironmentData Decorate(const std::string& name, const LevelData& level, const platform::Spline& spline) {
    LevelEnvironmentData doc(level.themeId);
    doc.mainSplineClones = LevelEnvironmentData::NameList{};
    doc.assistantSplines = LevelEnvironmentData::NameList{};
    const std::vector<DecorationTemplate>& decorations = ThemeDecorations(level.themeId);
    Random random(name);
    int32_t first = INT32_MAX, last = INT32_MIN;
    for (const TileDataPtr& tile : *level.tiles) {
        if (!tile) continue;
        first = std::min(first, tile->position.index);
        last = std::max(last, tile->position.index);
    }
    std::vector<Vector3> placed;
    for (int32_t index = first - 4; index <= last + 4; index += 2) {
        for (int side = 0; side < 2; ++side) {
            if (random.Next() > 0.55f) continue;
            const DecorationTemplate& d = decorations[random.Index(decorations.size())];
            // The camera looks along +x +z from behind the ball: the -z side is its own.
            const bool cameraSide = side == 1;
            if (cameraSide && d.tall) continue;
            const float lateral = cameraSide ? random.Range(6.0f, 12.0f) : random.Range(3.5f, 11.0f);
            const float along = static_cast<float>(index) + random.Range(-0.8f, 0.8f);
            const Vector3 at = spline.GetPointAtDistanceExtended(along);
            const Vector3 tangent = spline.GetTangentAtDistance(std::clamp(along, 0.0f, spline.Length()));
            // Left of the track's direction (left-handed, y up): (-tz, 0, tx) is +z for +x.
            Vector3 left{-tangent.z, 0.0f, tangent.x};
            const float length = std::sqrt(left.x * left.x + left.z * left.z);
            if (length < 1e-4f) continue;
            left = left * (1.0f / length);
            const Vector3 position = at + left * (cameraSide ? -lateral : lateral);
            bool clear = true;
            for (const Vector3& p : placed) clear = clear && Vector3::Distance(p, position) >= 2.5f;
            if (!clear) continue;
            placed.push_back(position);
            const float size = random.Range(0.8f, 1.3f);
            const float yaw = random.Range(0.0f, 360.0f);
            const Vector3 scale{size, size, size};
            doc.environmentItemDataList->emplace_back(d.resourcePath, Vector3{position.x, 0.0f, position.z}, scale,
                                                      size, engine::Quaternion::Euler(0.0f, yaw, 0.0f));
        }
    }
    return doc;
}

}  // namespace

}  // namespace tilehop

int main(int argc, char** argv) {
    using namespace tilehop;
    std::string out;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--out" && i + 1 < argc) out = argv[++i];
    }
    if (out.empty()) {
        std::cerr << "usage: envgen --out <resource root>\n";
        return 2;
    }

    // 1. The theme content.
    for (const ContentFile& file : ThemeContentFiles()) {
        if (!WriteText(out + "/" + file.path, file.text)) {
            std::cerr << "envgen: cannot write " << file.path << "\n";
            return 1;
        }
    }

    // 2. The environment file of every level and segment that names one.
    engine::Application::SetDataPath(out);
    engine::Application::SetIsPlaying(false);
    FileManager::SetResourcesRoot(out);
    engine::World world;
    int written = 0;
    for (const std::string& name : engine::Resources::List("LevelSaveFiles")) {
        std::shared_ptr<LevelData> level = SerializedLevelDataManager::LoadLevelData(
            name, FileManager::DirectoryType::ResourcesDirectory, FileManager::FileType::LevelSave);
        if (!level || !level->environmentName || level->environmentName->empty()) continue;
        const SplineData* spline = level->splinesForLayer.Find(0);
        GameSpline* curve = spline && spline->prefabName ? GameSplineTemplates::Load(*spline->prefabName) : nullptr;
        platform::SplineComponent* track = curve ? curve->TrackSpline() : nullptr;
        if (track == nullptr) {
            std::cerr << "envgen: " << name << " has no spline template for layer 0\n";
            return 1;
        }
        track->GetSpline().Recompute();
        const LevelEnvironmentData doc = Decorate(name, *level, track->GetSpline());
        if (!FileManager::Save(*level->environmentName, LevelEnvironmentData::Serialize(doc),
                               FileManager::DirectoryType::ResourcesDirectory, FileManager::FileType::EnvironmentSave,
                               true)) {
            std::cerr << "envgen: the store did not save " << *level->environmentName << "\n";
            return 1;
        }
        std::cout << *level->environmentName << ": " << doc.environmentItemDataList->size() << " items\n";
        ++written;
    }
    std::cout << "envgen: " << ThemeContentFiles().size() << " content files, " << written << " environment files\n";
    return 0;
}
