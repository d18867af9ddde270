/*
 * Converts an environment document to JSON text and back. Writing builds a JSON tree, dumps it on
 * one line and then formats it. Reading checks the raw text's size and nesting, parses it and
 * fills a document whose fields keep their defaults where members are unusable. Such problems
 * gather as warnings in the read context, and Deserialize decides what they mean: debug mode
 * refuses the document, otherwise they are logged and the document is returned. An absent list and
 * an empty one stay distinct in both directions.
 */
#include "gameplay/level/LevelEnvironmentData.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "core/util/DebugMode.h"
#include "core/util/JsonHelper.h"
#include "core/util/Logger.h"

namespace tilehop {

namespace {

using Json = LevelEnvironmentData::Json;

// JSON has no NaN or infinity. The warning names the field, and the write goes on instead of
// failing over one number.
Json Number(float f, const char* what) {
    if (!std::isfinite(f))
        Logger::LogWarning(std::string("Environment file: ") + what + " is not finite, written as 0.0");
    return JsonReadContext::FloatNumber(f);
}

Json Vector(const engine::Vector3& v) {
    Json j = Json::object();
    j["x"] = Number(v.x, "x");
    j["y"] = Number(v.y, "y");
    j["z"] = Number(v.z, "z");
    return j;
}

// No list gives null and an empty list gives []. A missing name becomes a null entry, so the
// others keep their places.
Json Names(const std::optional<LevelEnvironmentData::NameList>& names) {
    if (!names) return nullptr;
    Json a = Json::array();
    for (const auto& n : *names) a.push_back(n ? Json(*n) : Json(nullptr));
    return a;
}

// Null means there is nothing to read, either because the member is missing, which is silent, or
// because it isn't an object, which adds a warning.
const Json* ObjectMember(const Json& obj, std::string_view key, const std::string& path, JsonReadContext& ctx) {
    const Json* v = JsonReadContext::Member(obj, key);
    if (!v) return nullptr;
    if (v->is_object()) return v;
    ctx.Warn(path + "." + std::string(key) + ": not an object");
    return nullptr;
}

// v keeps its previous value when the member is missing or not an object, so the caller's defaults
// survive.
void ReadVector(const Json& obj, std::string_view key, engine::Vector3& v, const std::string& path,
                JsonReadContext& ctx) {
    const Json* j = ObjectMember(obj, key, path, ctx);
    if (!j) return;
    std::string at = path + "." + std::string(key);
    ctx.ReadFloat(*j, "x", v.x, at);
    ctx.ReadFloat(*j, "y", v.y, at);
    ctx.ReadFloat(*j, "z", v.z, at);
}

// A missing key or a wrong type leaves target alone, while an explicit null clears it.
void ReadNames(const Json& obj, std::string_view key, std::optional<LevelEnvironmentData::NameList>& target,
               JsonReadContext& ctx) {
    const Json* v = JsonReadContext::Member(obj, key);
    if (!v) return;
    if (v->is_null()) {
        target.reset();
        return;
    }
    if (!v->is_array()) {
        ctx.Warn(std::string(key) + ": not a list");
        return;
    }
    LevelEnvironmentData::NameList names;
    size_t i = 0;
    for (const Json& n : *v) {
        if (n.is_string()) {
            names.emplace_back(n.get<std::string>());
        } else {
            if (!n.is_null()) ctx.Warn(std::string(key) + "[" + std::to_string(i) + "]: not a string");
            // An unusable entry still takes its place: ["a", 5, "b"] becomes a, none, b, with a
            // warning for index 1.
            names.emplace_back(std::nullopt);
        }
        ++i;
    }
    // Replaces the old list as a whole, once the new one is complete.
    target = std::move(names);
}

// The deepest nesting of objects and arrays outside strings, counted until it passes limit.
int NestingDepth(std::string_view text, int limit) {
    // The text {"a":[1]} has depth 2. Brackets inside a string don't count, which is why strings
    // and their escapes are followed.
    int depth = 0, deepest = 0;
    bool inString = false, escaped = false;
    for (char c : text) {
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote doesn't end the
            // string and an escaped backslash doesn't escape what follows it.
            if (escaped) {
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '{' || c == '[') {
            deepest = std::max(deepest, ++depth);
            // One level past the limit settles the caller's comparison, so the rest of the text
            // needn't be scanned.
            if (deepest > limit) break;
        } else if ((c == '}' || c == ']') && depth > 0) {
            // A stray closing bracket can't take depth below zero, which would hide the same
            // amount of real nesting later on.
            --depth;
        }
    }
    return deepest;
}

}  // namespace

Json LevelEnvironmentData::ToJson(const LevelEnvironmentData& document) {
    Json root = Json::object();
    std::string_view theme = ThemeIdName(document.themeId);
    // A theme without a name is written as its number, so the value isn't lost.
    root["themeId"] = theme.empty() ? Json(static_cast<int32_t>(document.themeId)) : Json(std::string(theme));
    if (document.environmentItemDataList) {
        Json items = Json::array();
        for (const EnvironmentItemData& item : *document.environmentItemDataList) {
            Json j = Json::object();
            j["environmentType"] = item.environmentType ? Json(*item.environmentType) : Json(nullptr);
            j["position"] = Vector(item.position);
            j["localScale"] = Vector(item.localScale);
            j["scaleMultiplier"] = Number(item.scaleMultiplier, "scaleMultiplier");
            Json r = Json::object();
            r["x"] = Number(item.rotation.x, "rotation.x");
            r["y"] = Number(item.rotation.y, "rotation.y");
            r["z"] = Number(item.rotation.z, "rotation.z");
            r["w"] = Number(item.rotation.w, "rotation.w");
            j["rotation"] = std::move(r);
            items.push_back(std::move(j));
        }
        root["environmentItemDataList"] = std::move(items);
    } else {
        // Written as null rather than [], so that reading it back gives no list instead of an
        // empty one.
        root["environmentItemDataList"] = nullptr;
    }
    root["mainSplineClones"] = Names(document.mainSplineClones);
    root["assistantSplines"] = Names(document.assistantSplines);
    return root;
}

// Only a root that isn't an object gives no result. Other problems add a warning to ctx, and
// reading goes on with what is usable.
std::optional<LevelEnvironmentData> LevelEnvironmentData::FromJson(const Json& document, JsonReadContext& ctx) {
    if (!document.is_object()) {
        ctx.Warn("the document is not a JSON object");
        return std::nullopt;
    }
    LevelEnvironmentData doc;
    // The caller's context may already hold warnings, so a failed theme shows as a growth of the
    // count, not as a list that isn't empty.
    const size_t before = ctx.warnings.size();
    ctx.ReadEnum(document, "themeId", doc.themeId, kThemeIdNames, "");
    if (ctx.warnings.size() != before) {
        doc.themeId = ThemeId::Laboratory;
        // The count has just grown, so there is a last warning to extend with the value used
        // instead.
        ctx.warnings.back() += "; read as Laboratory";
    }
    if (const Json* items = JsonReadContext::Member(document, "environmentItemDataList")) {
        if (items->is_array()) {
            // Created before the loop, so [] gives a present but empty list. An explicit null
            // leaves it absent without a warning.
            auto& list = doc.environmentItemDataList.emplace();
            size_t i = 0;
            for (const Json& j : *items) {
                // The index also counts skipped entries, so a path in a warning matches the place
                // in the text.
                std::string at = "environmentItemDataList[" + std::to_string(i++) + "]";
                if (!j.is_object()) {
                    ctx.Warn(at + ": not an object");
                    // Unlike an unusable name, an unusable item is dropped, so the items after it
                    // move up in the list.
                    continue;
                }
                EnvironmentItemData item;
                ctx.ReadString(j, "environmentType", item.environmentType, at);
                ReadVector(j, "position", item.position, at, ctx);
                ReadVector(j, "localScale", item.localScale, at, ctx);
                ctx.ReadFloat(j, "scaleMultiplier", item.scaleMultiplier, at);
                if (const Json* r = ObjectMember(j, "rotation", at, ctx)) {
                    std::string rat = at + ".rotation";
                    ctx.ReadFloat(*r, "x", item.rotation.x, rat);
                    ctx.ReadFloat(*r, "y", item.rotation.y, rat);
                    ctx.ReadFloat(*r, "z", item.rotation.z, rat);
                    ctx.ReadFloat(*r, "w", item.rotation.w, rat);
                }
                list.push_back(std::move(item));
            }
        } else if (!items->is_null()) {
            ctx.Warn("environmentItemDataList: not a list");
        }
    }
    ReadNames(document, "mainSplineClones", doc.mainSplineClones, ctx);
    ReadNames(document, "assistantSplines", doc.assistantSplines, ctx);
    return doc;
}

std::string LevelEnvironmentData::SerializeCompact(const LevelEnvironmentData& document) {
    // An indent of -1 puts everything on one line. With the replace handler, invalid UTF-8 in a
    // name becomes the replacement character, where the default handler would throw.
    return ToJson(document).dump(-1, ' ', false, Json::error_handler_t::replace);
}

std::string LevelEnvironmentData::Serialize(const LevelEnvironmentData& document) {
    return Varel::JsonHelper::FormatJson(SerializeCompact(document));
}

// Returns no document on failure and logs the reason. The checks before the parse run from
// cheapest to dearest.
std::optional<LevelEnvironmentData> LevelEnvironmentData::Deserialize(std::string_view text) {
    if (text.empty()) {
        Logger::LogError("Environment file: the text is empty");
        return std::nullopt;
    }
    if (text.size() > kMaxTextBytes) {
        Logger::LogError("Environment file: the text is longer than " + std::to_string(kMaxTextBytes) + " bytes");
        return std::nullopt;
    }
    // Measured on the raw text, so overly deep input doesn't reach the parser. A depth of exactly
    // kMaxDepth still passes.
    if (NestingDepth(text, kMaxDepth) > kMaxDepth) {
        Logger::LogError("Environment file: the text nests deeper than " + std::to_string(kMaxDepth) + " levels");
        return std::nullopt;
    }
    try {
        // The last argument turns parse exceptions off, so a syntax error comes back as a
        // discarded value, tested next.
        Json document = Json::parse(text.begin(), text.end(), nullptr, false);
        if (document.is_discarded()) {
            Logger::LogError("Environment file: the text is not JSON");
            return std::nullopt;
        }
        JsonReadContext ctx;
        std::optional<LevelEnvironmentData> doc = FromJson(document, ctx);
        if (!doc) {
            Logger::LogError("Environment file: " + ctx.JoinedWarnings());
            return std::nullopt;
        }
        if (ctx.HasWarnings()) {
            // In debug mode a single warning rejects the document, so a faulty file is noticed.
            // Otherwise each warning gets its own log line and the partly defaulted document is
            // used.
            if (Varel::DebugMode::IsDebug()) {
                Logger::LogError("Environment file: " + ctx.JoinedWarnings());
                return std::nullopt;
            }
            for (const std::string& w : ctx.warnings) Logger::LogWarning("Environment file: " + w);
        }
        return doc;
    } catch (const std::exception& e) {
        // Other failures while parsing or reading, such as running out of memory, also end as a
        // logged error and no document.
        Logger::LogException(e);
        return std::nullopt;
    }
}

}  // namespace tilehop
