#pragma once
// Reads and writes the level JSON: the saved fields of a LevelData (grid, environment name,
// lowest height, theme, splines) as a JSON document with fixed key order, enumerations by name and
// maps with integer keys as [{"Key": k, "Value": v}, ...] ({} when empty). Stored documents are
// the compact text re-indented by Varel::JsonHelper::FormatJson, kept in the level-file store.
//
// Reading never throws: a document that does not parse, or whose root is no object, logs an
// error and gives none; a value that does not convert is skipped with a warning and the field
// keeps its default, except in debug mode, where any such warning refuses the whole document.
// Every tile is filed under the cell key of its own position; an entry whose "Key" says
// otherwise is logged and corrected.
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "core/save/FileManager.h"
#include "core/util/JsonReadContext.h"
#include "gameplay/level/LevelData.h"

namespace tilehop {

class SerializedLevelDataManager {
  public:
    using Json = nlohmann::ordered_json;

    // Cleans the grid (removes Empty tiles from the level in memory), serializes, re-indents and
    // stores the text; the store's result.
    static bool SaveLevelData(const std::string& fileName, LevelData& levelData,
                              FileManager::DirectoryType directoryType, FileManager::FileType fileType,
                              bool overrideOldSave);
    // The level stored under that name; none when there is no such file or it does not read.
    static std::shared_ptr<LevelData> LoadLevelData(const std::string& fileName,
                                                    FileManager::DirectoryType directoryType,
                                                    FileManager::FileType fileType);
    static bool RemoveLevelData(const std::string& fileName, FileManager::DirectoryType directoryType,
                                FileManager::FileType fileType);

    // The compact level JSON (no cleaning).
    static std::string Serialize(const LevelData& level);
    // The text as stored: FormatJson of the compact JSON (no cleaning).
    static std::string SerializeFormatted(const LevelData& level);
    // Parses any JSON text of a level; none (logged) when it does not read.
    static std::shared_ptr<LevelData> Deserialize(std::string_view content);

    // The document object of a level, and a level built from one, for documents that embed
    // levels. FromJson records conversion problems in ctx and gives none only for a value that
    // is no object; the caller applies its own policy to the warnings.
    static Json ToJson(const LevelData& level);
    static std::shared_ptr<LevelData> FromJson(const Json& document, JsonReadContext& ctx);

    SerializedLevelDataManager() = delete;
};

}  // namespace tilehop
