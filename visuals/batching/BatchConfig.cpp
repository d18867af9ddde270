/*
 * Turns a JSON document into grid settings per tag and keeps the result for the process. Load
 * fetches the resource on first use and passes it to FromJson, which reads each entry through
 * ReadConfig; Find then picks the settings for a tag. Broken input costs only the entry it sits
 * in, as the other entries are still read.
 */
#include "visuals/batching/BatchConfig.h"

#include <algorithm>

#include "core/util/Logger.h"
#include "engine/io/Resources.h"

namespace tilehop {

namespace {

std::optional<BatchConfig> g_loaded;

// Fills a local Config and moves it to out only at the end, so a rejected entry leaves out
// untouched. Absent fields keep their defaults, while a field of the wrong type, such as a width
// of 40.5, rejects the whole entry.
bool ReadConfig(const nlohmann::ordered_json& j, BatchConfig::Config& out) {
    if (!j.is_object()) return false;
    BatchConfig::Config c;
    if (auto it = j.find("name"); it != j.end()) {
        if (!it->is_string()) return false;
        c.name = it->get<std::string>();
    }
    for (auto [key, field] : {std::pair{"width", &c.width}, {"height", &c.height}, {"angle", &c.angle}}) {
        auto it = j.find(key);
        if (it == j.end()) continue;
        if (!it->is_number_integer()) return false;
        // Clamping in 64 bits comes before the narrowing cast, so 5000000000 becomes 100000
        // instead of wrapping.
        const int64_t v = it->get<int64_t>();
        *field = static_cast<int32_t>(std::clamp<int64_t>(v, -100000, 100000));
    }
    // The grid divides by width and height, so neither may be 0 or negative.
    c.width = std::max(c.width, 1);
    c.height = std::max(c.height, 1);
    out = std::move(c);
    return true;
}

}  // namespace

const BatchConfig::Config& BatchConfig::Find(std::string_view tag) const {
    for (const Config& c : config) {
        if (c.name == tag) return c;
    }
    return defaultConfig;
}

BatchConfig BatchConfig::FromJson(const nlohmann::ordered_json& json) {
    BatchConfig result;
    if (!json.is_object()) {
        Logger::LogError("BatchConfig: the document is not an object; the default grid is used");
        return result;
    }
    if (auto it = json.find("defaultConfig"); it != json.end() && !ReadConfig(*it, result.defaultConfig)) {
        Logger::LogError("BatchConfig: defaultConfig is broken; the built-in default is used");
        result.defaultConfig = {};
    }
    if (auto it = json.find("config"); it != json.end() && it->is_array()) {
        for (const auto& entry : *it) {
            Config c;
            if (ReadConfig(entry, c)) {
                result.config.push_back(std::move(c));
            } else {
                Logger::LogError("BatchConfig: a broken config entry is skipped");
            }
        }
    }
    return result;
}

const BatchConfig& BatchConfig::Load() {
    if (!g_loaded) {
        std::optional<nlohmann::ordered_json> json = engine::Resources::LoadJson(kResource);
        if (!json) {
            Logger::LogError(std::string("BatchConfig: no resource \"") + kResource + "\"; the default grid is used");
            // The fallback is cached too, so a missing resource is looked up and logged once, not
            // on each call.
            g_loaded = BatchConfig{};
        } else {
            g_loaded = FromJson(*json);
        }
    }
    return *g_loaded;
}

void BatchConfig::ReloadForTests() { g_loaded.reset(); }

}  // namespace tilehop
