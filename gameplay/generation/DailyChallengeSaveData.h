#pragma once
// The daily track document: the segment levels of one day's daily-challenge track, in track
// order. When the game finds the day's document, the track is joined from these segments
// instead of being drawn from the seed.
//
// JSON: {"segments": [<level object>, ...]}; each element has exactly the shape of a level
// file's root object. The compact text is re-indented (Varel::JsonHelper::FormatJson) before
// it is stored; readers take any whitespace. Stored through the level-file store as
// "DailyLevelSaveFiles/" + DailyChallengeData::GetDailyName() + ".bytes" (container or plain
// text).
//
// Reading follows the level files' policy: outside debug mode a value that does not convert is
// skipped with a warning (an element that is no level object is left out); in debug mode any
// such warning refuses the whole document.
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/save/FileManager.h"
#include "gameplay/level/LevelData.h"

namespace tilehop {

class DailyChallengeSaveData {
  public:
    std::vector<std::shared_ptr<LevelData>> segments;

    DailyChallengeSaveData() = default;

    // The document's JSON, compact, then re-indented. None (logged) only when a level could not
    // be written.
    static std::optional<std::string> Serialize(const DailyChallengeSaveData& serializedData);
    // The document of the text; none (logged) when the text is not JSON, is JSON null, or (in
    // debug mode) has any conversion warning.
    static std::shared_ptr<DailyChallengeSaveData> Deserialize(std::string_view content);

    // Through the level-file store, file type DailyLevelSave.
    static std::shared_ptr<DailyChallengeSaveData> Load(
        const std::string& fileName,
        FileManager::DirectoryType directoryType = FileManager::DirectoryType::ResourcesDirectory);
    static bool Save(const std::string& fileName, const DailyChallengeSaveData& document,
                     FileManager::DirectoryType directoryType, bool overrideFile);
};

}  // namespace tilehop
