/*
 * Writes a flat level into a temporary folder and points the game's paths at it; the destructor
 * deletes the folder and resets those paths. The settings are process-wide, so the object has to
 * live as long as the game uses the level, with one such object at a time.
 */
#include "bench/FlatBenchLevel.h"

#include <filesystem>
#include <memory>

#include "core/save/FileManager.h"
#include "core/util/DebugMode.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "gameplay/level/LevelData.h"
#include "gameplay/level/SerializedLevelDataManager.h"

namespace tilehop {

namespace benchutil {

FlatBenchLevel::FlatBenchLevel(const std::string& folder, const std::string& levelName)
    : base_((std::filesystem::temp_directory_path() / folder).string()), saves_(base_ + "/save") {
    // The game layers the player's "Resources" folder over the packaged one, so the level goes
    // there.
    const std::string root = saves_ + "/" + std::string(FileManager::resources);
    std::filesystem::create_directories(root);
    std::filesystem::create_directories(saves_);
    engine::Application::ResetPathsForTests();
    engine::Application::SetPersistentDataPath(saves_);
    Varel::DebugMode::ResetForTests();
    engine::Log::SetConsoleEnabled(false);
    // Comes before SaveLevelData, which saves to the resources directory.
    FileManager::SetResourcesRoot(root);
    LevelData level;
    level.AddSpline(0, SplineData(std::string("Straight")));
    for (int32_t i = 0; i < kTiles; ++i) {
        const TileType type = i == 0 ? TileType::Start : (i == kTiles - 1 ? TileType::End : TileType::Basic);
        // Each index gets two tiles: this one carries the type and any pickup, the other is plain
        // Basic.
        auto tile = std::make_shared<TileData>(i, 1, 0, type);
        if (i % 7 == 3) tile->pickupData = PickupData(PickupType::Coin);
        // Runs second, so where both match the point replaces the coin: 38 leaves 3 by 7 and 5 by
        // 11.
        if (i % 11 == 5) tile->pickupData = PickupData(PickupType::Point);
        level.CreateTile(tile);
        level.CreateTile(std::make_shared<TileData>(i, 0, 0, TileType::Basic));
    }
    SerializedLevelDataManager::SaveLevelData(levelName, level, FileManager::DirectoryType::ResourcesDirectory,
                                              FileManager::FileType::LevelSave, true);
}

FlatBenchLevel::~FlatBenchLevel() {
    FileManager::SetResourcesRoot("");
    engine::Log::SetConsoleEnabled(true);
    engine::Application::ResetPathsForTests();
    // With an error code, a failed delete does not throw out of the destructor.
    std::error_code ec;
    std::filesystem::remove_all(base_, ec);
}

}  // namespace benchutil

}  // namespace tilehop
