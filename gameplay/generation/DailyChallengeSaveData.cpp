/*
 * Turns a list of level segments into JSON text and back, and passes that text to and from
 * FileManager. Save runs Serialize before it stores anything, and Load hands the stored text to
 * Deserialize. The levels themselves are converted by SerializedLevelDataManager, while this code
 * handles the surrounding list and its order. Failures come back as an empty optional, null or
 * false, and exceptions thrown during conversion are logged and not passed on.
 */
#include "gameplay/generation/DailyChallengeSaveData.h"

#include <exception>

#include <nlohmann/json.hpp>

#include "core/util/DebugMode.h"
#include "core/util/JsonHelper.h"
#include "core/util/JsonReadContext.h"
#include "core/util/Logger.h"
#include "gameplay/level/SerializedLevelDataManager.h"

namespace tilehop {

namespace {

using Json = nlohmann::ordered_json;

const std::string kWhat = "Daily track document";

}  // namespace

std::optional<std::string> DailyChallengeSaveData::Serialize(const DailyChallengeSaveData& serializedData) {
    try {
        Json segments = Json::array();
        for (const std::shared_ptr<LevelData>& level : serializedData.segments) {
            if (!level) {
                // A hole in the list would not read back as a level.
                Logger::LogError(kWhat + ": a segment is missing and cannot be written");
                // Debug mode refuses the whole document. Otherwise the hole is dropped and later
                // segments move up, so A, null, B is written as A, B.
                if (Varel::DebugMode::IsDebug()) return std::nullopt;
                continue;
            }
            segments.push_back(SerializedLevelDataManager::ToJson(*level));
        }
        Json document = Json::object();
        document["segments"] = std::move(segments);
        // The replace handler swaps invalid UTF-8 for the replacement character, where the default
        // handler would throw and lose the document.
        return Varel::JsonHelper::FormatJson(document.dump(-1, ' ', false, Json::error_handler_t::replace));
    } catch (const std::exception& e) {
        Logger::LogException(e);
        return std::nullopt;
    }
}

std::shared_ptr<DailyChallengeSaveData> DailyChallengeSaveData::Deserialize(std::string_view content) {
    try {
        // The last argument turns off parse exceptions, so malformed text arrives as a discarded
        // value and is tested below.
        const Json root = Json::parse(content.begin(), content.end(), nullptr, false);
        if (root.is_discarded()) {
            Logger::LogError(kWhat + ": the text is not JSON");
            return nullptr;
        }
        // JSON null yields no document and, unlike the other refusals, writes no log line.
        if (root.is_null()) return nullptr;
        JsonReadContext ctx;
        auto document = std::make_shared<DailyChallengeSaveData>();
        if (!root.is_object()) {
            Logger::LogError(kWhat + ": the document is not a JSON object");
            return nullptr;
        }
        // A missing or null "segments" member gives an empty document without a warning; any other
        // value that is not an array gives a warning.
        if (const Json* segments = JsonReadContext::Member(root, "segments")) {
            if (segments->is_array()) {
                for (size_t i = 0; i < segments->size(); ++i) {
                    const Json& element = (*segments)[i];
                    const std::string at = "segments[" + std::to_string(i) + "]";
                    if (!element.is_object()) {
                        ctx.Warn(at + ": not a level object");
                        continue;
                    }
                    // Each level gets its own context so that its warnings can be prefixed with
                    // its place, such as "segments[2]: ", before they join the document's list.
                    JsonReadContext levelCtx;
                    std::shared_ptr<LevelData> level = SerializedLevelDataManager::FromJson(element, levelCtx);
                    for (const std::string& w : levelCtx.warnings) ctx.Warn(at + ": " + w);
                    if (level) document->segments.push_back(std::move(level));
                }
            } else if (!segments->is_null()) {
                ctx.Warn("segments: not an array");
            }
        }
        // Judged only after all segments are read, so the log names every problem found and not
        // just the first.
        if (ctx.HasWarnings()) {
            if (Varel::DebugMode::IsDebug()) {
                Logger::LogError(kWhat + ": " + ctx.JoinedWarnings());
                return nullptr;
            }
            for (const std::string& w : ctx.warnings) Logger::LogWarning(kWhat + ": " + w);
        }
        return document;
    } catch (const std::exception& e) {
        Logger::LogException(e);
        return nullptr;
    }
}

std::shared_ptr<DailyChallengeSaveData> DailyChallengeSaveData::Load(const std::string& fileName,
                                                                     FileManager::DirectoryType directoryType) {
    std::optional<std::string> text = FileManager::Load(fileName, directoryType, FileManager::FileType::DailyLevelSave);
    // Callers get null both for a text that could not be loaded and for one that Deserialize
    // refuses.
    if (!text) return nullptr;
    return Deserialize(*text);
}

bool DailyChallengeSaveData::Save(const std::string& fileName, const DailyChallengeSaveData& document,
                                  FileManager::DirectoryType directoryType, bool overrideFile) {
    std::optional<std::string> text = Serialize(document);
    // Stops before the store is touched, so a failed conversion does not replace an existing file.
    if (!text) return false;
    return FileManager::Save(fileName, *text, directoryType, FileManager::FileType::DailyLevelSave, overrideFile);
}

}  // namespace tilehop
