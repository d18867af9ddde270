/*
 * Turns a LevelData into level JSON and back, and moves the text to and from the file store. On
 * the way out the level goes through ToJson, the compact dump and the re-indenting before
 * FileManager gets it. On the way in, Deserialize parses the text, FromJson builds the level, and
 * ReadPolicyAllows decides whether the result is used. One JsonReadContext travels through a whole
 * read and collects conversion warnings, each with the path of the value in the document. A bad
 * value therefore does not stop the read where it is found; the decision falls once, at the end.
 */
#include "gameplay/level/SerializedLevelDataManager.h"

#include <exception>
#include <string>

#include "core/util/DebugMode.h"
#include "core/util/JsonHelper.h"
#include "core/util/Logger.h"

namespace tilehop {

namespace {

using Json = SerializedLevelDataManager::Json;

// Enumerations are written by name; a value without a name (never made by the game) keeps its
// number so that nothing is lost.
template <typename E>
Json EnumValue(E value, std::string_view name) {
    if (!name.empty()) return Json(std::string(name));
    return Json(static_cast<int32_t>(value));
}

Json StringOrNull(const std::optional<std::string>& s) { return s ? Json(*s) : Json(nullptr); }

// Builds an object member by member (the order of the calls is the order in the document).
class ObjectBuilder {
  public:
    // The ordered object keeps its members in a vector, which is why room can be reserved. The
    // count is only a hint, and adding more members than announced still works.
    explicit ObjectBuilder(size_t members) : j(Json::object()) { j.get_ref<Json::object_t&>().reserve(members); }
    // On an ordered object, emplace keeps the first value when a key is added twice, so each key
    // should be added once.
    ObjectBuilder& Add(const char* key, Json value) {
        j.emplace(key, std::move(value));
        return *this;
    }
    // Moves the object out, so a builder gives its result once.
    Json Take() { return std::move(j); }

  private:
    Json j;
};

// Writes every sub-record in full, also when it holds defaults. The position is part of the tile,
// which lets ReadGrid work out the cell key again without relying on the stored "Key".
Json TileToJson(const TileData& t) {
    const MovingTileData& m = t.movingTileData;
    return ObjectBuilder(6)
        .Add("type", EnumValue(t.type, TileTypeName(t.type)))
        .Add("position", ObjectBuilder(3)
                             .Add("index", t.position.index)
                             .Add("height", t.position.height)
                             .Add("layer", t.position.layer)
                             .Take())
        .Add("pickupData", ObjectBuilder(2)
                               .Add("type", EnumValue(t.pickupData.type, PickupTypeName(t.pickupData.type)))
                               .Add("isPickedUp", t.pickupData.isPickedUp)
                               .Take())
        .Add("checkpointData", ObjectBuilder(1).Add("checkpointValue", t.checkpointData.checkpointValue).Take())
        .Add("movingTileData",
             ObjectBuilder(2)
                 .Add("originalState", EnumValue(m.originalState, MovingTileStateName(m.originalState)))
                 .Add("state", EnumValue(m.state, MovingTileStateName(m.state)))
                 .Take())
        .Add("growingTileData", ObjectBuilder(1).Add("growHeight", t.growingTileData.growHeight).Take())
        .Take();
}

Json Entry(int32_t key, Json value) { return ObjectBuilder(2).Add("Key", key).Add("Value", std::move(value)).Take(); }

// A sub-record object: missing is fine, anything but an object is skipped with a warning.
const Json* RecordMember(const Json& obj, std::string_view key, std::string_view path, JsonReadContext& ctx) {
    // A missing member gives nullptr without a warning, so the caller skips that block and the
    // sub-record keeps its defaults. That lets documents lacking a sub-record load even in debug
    // mode.
    const Json* v = JsonReadContext::Member(obj, key);
    if (!v) return nullptr;
    if (v->is_object()) return v;
    ctx.Warn(std::string(path) + "." + std::string(key) + ": not an object");
    return nullptr;
}

// Fills the tile in place, one member at a time, so one bad value costs only its own field. The
// path grows with the nesting, for example "tiles.data[3].Value.position", and ends up in the
// warning.
void ReadTile(const Json& j, TileData& t, const std::string& path, JsonReadContext& ctx) {
    ctx.ReadEnum(j, "type", t.type, kTileTypeNames, path);
    if (const Json* p = RecordMember(j, "position", path, ctx)) {
        std::string at = path + ".position";
        ctx.ReadInt32(*p, "index", t.position.index, at);
        ctx.ReadInt32(*p, "height", t.position.height, at);
        ctx.ReadInt32(*p, "layer", t.position.layer, at);
    }
    if (const Json* p = RecordMember(j, "pickupData", path, ctx)) {
        std::string at = path + ".pickupData";
        ctx.ReadEnum(*p, "type", t.pickupData.type, kPickupTypeNames, at);
        ctx.ReadBool(*p, "isPickedUp", t.pickupData.isPickedUp, at);
    }
    if (const Json* p = RecordMember(j, "checkpointData", path, ctx)) {
        ctx.ReadInt32(*p, "checkpointValue", t.checkpointData.checkpointValue, path + ".checkpointData");
    }
    if (const Json* p = RecordMember(j, "movingTileData", path, ctx)) {
        std::string at = path + ".movingTileData";
        ctx.ReadEnum(*p, "originalState", t.movingTileData.originalState, kMovingTileStateNames, at);
        ctx.ReadEnum(*p, "state", t.movingTileData.state, kMovingTileStateNames, at);
    }
    if (const Json* p = RecordMember(j, "growingTileData", path, ctx)) {
        ctx.ReadInt32(*p, "growHeight", t.growingTileData.growHeight, path + ".growingTileData");
    }
}

// Calls visit(key or none, value, path) for each entry of a map with integer keys, in document
// order: the array form [{"Key", "Value"}], or the object form {"<key>": value} ({} when empty).
template <typename Visit>
void ForEachMapEntry(const Json& map, const std::string& path, JsonReadContext& ctx, Visit visit) {
    // Null counts as an empty map and gives no warning.
    if (map.is_null()) return;
    if (map.is_array()) {
        size_t i = 0;
        for (const Json& e : map) {
            // The counter advances before any entry can be skipped, so the path shows the entry's
            // true place in the array even after bad entries.
            std::string at = path + "[" + std::to_string(i++) + "]";
            if (!e.is_object()) {
                ctx.Warn(at + ": not a {\"Key\", \"Value\"} object");
                continue;
            }
            // A missing key is passed on as none without a warning here, and a key of the wrong
            // type is passed on as none with one. The visitor decides whether it can do without:
            // tiles can, splines cannot. A missing "Value", by contrast, skips the entry.
            std::optional<int32_t> key;
            if (const Json* k = JsonReadContext::Member(e, "Key")) {
                key = JsonReadContext::AsInt32(*k);
                if (!key) ctx.Warn(at + ".Key: not a 32-bit integer");
            }
            const Json* v = JsonReadContext::Member(e, "Value");
            if (!v || !v->is_object()) {
                ctx.Warn(at + ".Value: missing or not an object");
                continue;
            }
            visit(key, *v, at);
        }
        return;
    }
    if (map.is_object()) {
        for (const auto& [name, v] : map.items()) {
            std::string at = path + "." + name;
            // The member name is parsed as JSON with exceptions off. "12" and "-3" give integers,
            // "1.5" gives a float and "abc" gives a discarded value; the last two leave the key
            // empty. In this form an entry without a usable key is skipped, so the visitor is
            // always given one.
            Json keyText = Json::parse(name, nullptr, false);
            std::optional<int32_t> key = keyText.is_number_integer() ? JsonReadContext::AsInt32(keyText) : std::nullopt;
            if (!key) {
                ctx.Warn(at + ": the key is not a 32-bit integer");
                continue;
            }
            if (!v.is_object()) {
                ctx.Warn(at + ": not an object");
                continue;
            }
            visit(key, v, at);
        }
        return;
    }
    ctx.Warn(path + ": not a map");
}

// Gives an empty grid, not null, when "data" is missing. The bounds are not computed here, so a
// caller that needs them has to have them recalculated.
std::shared_ptr<SparseMatrixTileData> ReadGrid(const Json& j, JsonReadContext& ctx) {
    auto grid = std::make_shared<SparseMatrixTileData>();
    const Json* data = JsonReadContext::Member(j, "data");
    if (!data) return grid;
    ForEachMapEntry(*data, "tiles.data", ctx, [&](std::optional<int32_t> key, const Json& v, const std::string& at) {
        auto tile = std::make_shared<TileData>();
        ReadTile(v, *tile, at + ".Value", ctx);
        // Must come after ReadTile, because the key is computed from the position just read. If
        // the position did not convert, the tile is filed under whatever coordinates it kept.
        int32_t own = SparseMatrixTileData::CellKey(tile->position);
        if (!key || *key != own) {
            // Goes straight to the logger and not into ctx, because the mismatch is already
            // corrected. A wrong or missing key alone therefore does not refuse the document in
            // debug mode.
            Logger::LogWarning("Level file: tile at " + tile->position.ToString() + " was stored under key " +
                               (key ? std::to_string(*key) : std::string("(none)")) + ", filed under " +
                               std::to_string(own));
        }
        // Filed directly (not through the write rule), so Empty tiles in the document are kept as
        // they are; the bounds stay initial until recalculated.
        grid->data.Set(own, std::move(tile));
    });
    return grid;
}

// Debug mode joins all warnings into one error and refuses the level; otherwise each warning is
// logged separately and the level is accepted. The parameter only names the source in the log.
bool ReadPolicyAllows(const JsonReadContext& ctx, std::string_view what) {
    if (!ctx.HasWarnings()) return true;
    if (Varel::DebugMode::IsDebug()) {
        Logger::LogError(std::string(what) + ": " + ctx.JoinedWarnings());
        return false;
    }
    for (const std::string& w : ctx.warnings) Logger::LogWarning(std::string(what) + ": " + w);
    return true;
}

}  // namespace

// Fixes the directory and file type for levels shipped as resources. The result is null when the
// file is missing or does not read, so callers have to check it.
std::shared_ptr<LevelData> LevelData::CreateFromSave(const std::string& saveName) {
    return SerializedLevelDataManager::LoadLevelData(saveName, FileManager::DirectoryType::ResourcesDirectory,
                                                     FileManager::FileType::LevelSave);
}

// The order of the assignments is the order of the keys in the document, so moving one changes the
// text of each saved level.
Json SerializedLevelDataManager::ToJson(const LevelData& level) {
    Json root = Json::object();
    if (level.tiles) {
        // A level without a grid is written as "tiles": null, while an empty grid becomes {"data":
        // {}}, so the two stay distinct. The map starts as an object and turns into an array only
        // when there are entries.
        Json data = Json::object();
        if (!level.tiles->data.Empty()) {
            data = Json::array();
            for (const auto& [key, tile] : level.tiles->data) {
                if (tile) data.push_back(Entry(key, TileToJson(*tile)));
            }
            // Null tile pointers are left out above, so the array can end up empty although the
            // grid had entries. It then returns to {}, the form used for an empty map.
            if (data.empty()) data = Json::object();
        }
        Json grid = Json::object();
        grid["data"] = std::move(data);
        root["tiles"] = std::move(grid);
    } else {
        root["tiles"] = nullptr;
    }
    root["environmentName"] = StringOrNull(level.environmentName);
    root["minHeight"] = level.minHeight;
    root["themeId"] = EnumValue(level.themeId, ThemeIdName(level.themeId));
    Json splines = Json::object();
    if (!level.splinesForLayer.Empty()) {
        splines = Json::array();
        for (const auto& [layer, spline] : level.splinesForLayer) {
            Json value = Json::object();
            value["prefabName"] = StringOrNull(spline.prefabName);
            splines.push_back(Entry(layer, std::move(value)));
        }
    }
    root["splinesForLayer"] = std::move(splines);
    return root;
}

std::shared_ptr<LevelData> SerializedLevelDataManager::FromJson(const Json& document, JsonReadContext& ctx) {
    if (!document.is_object()) {
        ctx.Warn("the document is not a JSON object");
        return nullptr;
    }
    auto level = std::make_shared<LevelData>();
    if (const Json* tiles = JsonReadContext::Member(document, "tiles")) {
        // An explicit null is what ToJson writes for a level without a grid, so it passes
        // silently. Other non-objects are reported.
        if (tiles->is_object()) {
            level->tiles = ReadGrid(*tiles, ctx);
        } else if (!tiles->is_null()) {
            ctx.Warn("tiles: not an object");
        }
    }
    ctx.ReadString(document, "environmentName", level->environmentName, "");
    ctx.ReadInt32(document, "minHeight", level->minHeight, "");
    ctx.ReadEnum(document, "themeId", level->themeId, kThemeIdNames, "");
    if (const Json* splines = JsonReadContext::Member(document, "splinesForLayer")) {
        ForEachMapEntry(*splines, "splinesForLayer", ctx,
                        [&](std::optional<int32_t> key, const Json& v, const std::string& at) {
                            // Unlike a tile, a spline does not carry its own place, so without a
                            // key there is no layer to file it under and the entry is dropped.
                            if (!key) {
                                ctx.Warn(at + ": no layer");
                                return;
                            }
                            SplineData spline;
                            ctx.ReadString(v, "prefabName", spline.prefabName, at + ".Value");
                            level->splinesForLayer.Set(*key, std::move(spline));
                        });
    }
    return level;
}

std::string SerializedLevelDataManager::Serialize(const LevelData& level) {
    Logger::Log("Serialize: LevelData");
    // The -1 asks for a single line, and false keeps non-ASCII text as UTF-8 instead of escaping
    // it. With the replace handler, invalid UTF-8 in a name becomes the replacement character; the
    // default handler would throw.
    return ToJson(level).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string SerializedLevelDataManager::SerializeFormatted(const LevelData& level) {
    return Varel::JsonHelper::FormatJson(Serialize(level));
}

std::shared_ptr<LevelData> SerializedLevelDataManager::Deserialize(std::string_view content) {
    try {
        // With exceptions off, a syntax error comes back as a discarded value, handled just below.
        // The try block is for whatever else throws while the level is built.
        Json document = Json::parse(content.begin(), content.end(), nullptr, false);
        if (document.is_discarded()) {
            Logger::LogError("Level file: the text is not JSON");
            return nullptr;
        }
        JsonReadContext ctx;
        std::shared_ptr<LevelData> level = FromJson(document, ctx);
        if (!level) {
            // Only a root that is no object leads here. It is an error in both modes, so the
            // policy check is not asked.
            Logger::LogError("Level file: " + ctx.JoinedWarnings());
            return nullptr;
        }
        if (!ReadPolicyAllows(ctx, "Level file")) return nullptr;
        return level;
    } catch (const std::exception& e) {
        Logger::LogException(e);
        return nullptr;
    }
}

bool SerializedLevelDataManager::SaveLevelData(const std::string& fileName, LevelData& levelData,
                                               FileManager::DirectoryType directoryType, FileManager::FileType fileType,
                                               bool overrideOldSave) {
    std::string text;
    try {
        // Changes the caller's level: Empty tiles go and the bounds are recalculated, even if the
        // store then refuses the text. The store is called only once the full text exists, so an
        // exception here leaves an existing file as it was.
        if (levelData.tiles) levelData.tiles->CleanUp();
        text = SerializeFormatted(levelData);
    } catch (const std::exception& e) {
        Logger::LogException(e);
        return false;
    }
    return FileManager::Save(fileName, text, directoryType, fileType, overrideOldSave);
}

std::shared_ptr<LevelData> SerializedLevelDataManager::LoadLevelData(const std::string& fileName,
                                                                     FileManager::DirectoryType directoryType,
                                                                     FileManager::FileType fileType) {
    std::optional<std::string> text = FileManager::Load(fileName, directoryType, fileType);
    // A missing file and an unreadable level both give null; only the log can tell them apart.
    if (!text) return nullptr;
    return Deserialize(*text);
}

bool SerializedLevelDataManager::RemoveLevelData(const std::string& fileName, FileManager::DirectoryType directoryType,
                                                 FileManager::FileType fileType) {
    return FileManager::Remove(fileName, directoryType, fileType);
}

}  // namespace tilehop
