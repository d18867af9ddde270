/*
 * Writes spline descriptions as JSON text and reads them back under fixed limits, with FileManager
 * doing the storage. Read goes through its checks in order: text size, a streaming pass over
 * nesting and numbers, the document build, the point count, and last GameSplineData::FromJson.
 * Save and Load both test the name before touching the store. A successful Save also drops the
 * cached template of that name, which ties this code to GameSplineTemplates.
 */
#include "gameplay/level/GameSplineFile.h"

#include <cmath>
#include <vector>

#include "core/save/FileManager.h"
#include "core/util/Logger.h"
#include "engine/io/Resources.h"
#include "gameplay/level/GameSplineTemplates.h"

namespace tilehop {

namespace {

using Json = GameSplineData::Json;
constexpr FileManager::FileType kType = FileManager::FileType::GameSplineSave;
constexpr FileManager::DirectoryType kDirectory = FileManager::DirectoryType::ResourcesDirectory;

// A first pass over the text that refuses deep nesting and numbers that are not finite before
// any document is built (the document builder itself recurses).
class LimitCheck : public nlohmann::json_sax<Json> {
  public:
    // Holds the reason set by the callback that stopped the parse. Read uses a general message
    // when it is empty.
    std::string error;

    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    // Returning false from a callback ends sax_parse, which then returns false itself. The test is
    // on the parsed double, so 1e39 passes here and is refused later, when FromJson converts to
    // float.
    bool number_float(number_float_t value, const string_t&) override {
        if (std::isfinite(value)) return true;
        error = "a number is not finite";
        return false;
    }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return Enter(); }
    bool key(string_t&) override { return true; }
    bool end_object() override { return Leave(); }
    bool start_array(std::size_t) override { return Enter(); }
    bool end_array() override { return Leave(); }
    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& e) override {
        error = "not JSON at byte " + std::to_string(position) + " (" + e.what() + ")";
        return false;
    }

  private:
    bool Enter() {
        // The outermost object counts as level 1. In a normal file the point list is level 2, a
        // point 3 and its position 4, so kMaxDepth of 8 leaves room; a ninth open level stops the
        // parse.
        if (++depth_ <= GameSplineFile::kMaxDepth) return true;
        error = "nested deeper than " + std::to_string(GameSplineFile::kMaxDepth) + " levels";
        return false;
    }
    // Closing a level gives its depth back, so the limit applies to nesting and not to the number
    // of objects: after each point the depth is 2 again.
    bool Leave() {
        --depth_;
        return true;
    }
    int depth_ = 0;
};

}  // namespace

std::string GameSplineFile::Write(const GameSplineData& data) { return data.ToJson().dump(); }

std::shared_ptr<GameSplineData> GameSplineFile::Read(std::string_view text, std::string& error) {
    // Tested first so that oversized text costs no parsing. Exactly 4194304 bytes still pass.
    if (text.size() > kMaxTextBytes) {
        error = "the text has " + std::to_string(text.size()) + " bytes, more than " + std::to_string(kMaxTextBytes);
        return nullptr;
    }
    LimitCheck check;
    // The last two arguments make the parser strict, so anything after the JSON value is an error,
    // and make it reject comments.
    if (!Json::sax_parse(text.begin(), text.end(), &check, nlohmann::json::input_format_t::json, true, false)) {
        error = check.error.empty() ? std::string("not JSON") : check.error;
        return nullptr;
    }
    // With exceptions turned off, a failed parse gives a discarded value instead of throwing,
    // hence the check that follows.
    const Json document = Json::parse(text.begin(), text.end(), nullptr, false);
    if (document.is_discarded()) {
        error = "not JSON";
        return nullptr;
    }
    // Only a real list that is too long is refused here; 100000 points still pass. A document or
    // list of the wrong type goes on to FromJson, which reports it.
    if (const auto points = document.find("controlPoints");
        document.is_object() && points != document.end() && points->is_array() && points->size() > kMaxControlPoints) {
        error = "more than " + std::to_string(kMaxControlPoints) + " control points";
        return nullptr;
    }
    std::vector<std::string> errors;
    std::shared_ptr<GameSplineData> data = GameSplineData::FromJson(document, errors);
    if (!data) {
        error = errors.empty() ? std::string("no spline description") : errors.front();
        return nullptr;
    }
    // Problems that did not prevent a result become warnings, and the caller gets the data with
    // defaults in the affected fields.
    for (const std::string& e : errors) Logger::LogWarning("Spline file: " + e);
    return data;
}

bool GameSplineFile::Save(const std::string& name, const GameSplineData& data) {
    if (const std::string refusal = FileManager::TypedNameRefusal(name); !refusal.empty()) {
        Logger::LogError("Spline name \"" + name + "\" refused: " + refusal);
        return false;
    }
    // A failed write returns before Forget, so the cached template stays in use.
    if (!FileManager::Save(name, Write(data), kDirectory, kType, true)) {
        Logger::LogError("Spline file \"" + name + "\" was not written");
        return false;
    }
    // A template built from the old file must not stand in for the new one.
    GameSplineTemplates::Forget(name);
    return true;
}

bool GameSplineFile::Exists(const std::string& name) {
    // A refused name simply counts as not existing, which keeps this query silent, unlike Save and
    // Load.
    if (!FileManager::TypedNameRefusal(name).empty()) return false;
    const std::optional<std::string> folder = FileManager::GetResourcesPath(kType);
    return folder && engine::Resources::FindFile(*folder + "/" + name, {std::string(FileManager::levelFileExtension)});
}

std::shared_ptr<GameSplineData> GameSplineFile::Load(const std::string& name) {
    if (const std::string refusal = FileManager::TypedNameRefusal(name); !refusal.empty()) {
        Logger::LogError("Spline name \"" + name + "\" refused: " + refusal);
        return nullptr;
    }
    const std::optional<std::string> text = FileManager::Load(name, kDirectory, kType);
    if (!text) {
        Logger::LogError("Spline file \"" + name + "\" is missing or damaged");
        return nullptr;
    }
    std::string error;
    std::shared_ptr<GameSplineData> data = Read(*text, error);
    // Read only reports its reason through the string; the log entry is made here, where the file
    // name is known.
    if (!data) Logger::LogError("Spline file \"" + name + "\" does not read: " + error);
    return data;
}

}  // namespace tilehop
