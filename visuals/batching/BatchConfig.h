#pragma once
// The grid of each batching tag: cell width and height and the angle the grid is turned by
// about the world up axis. Read from the resource "BatchConfig" (assets/BatchConfig.json):
//   {"defaultConfig": {"name": "", "width": 40, "height": 20, "angle": 30},
//    "config": [{"name": "Tiles/Basic", "width": 40, "height": 20, "angle": 30}, ...]}
// A missing or broken file, or a broken entry, is logged and gives the built-in default
// (40 × 20, 30°); a width or height below 1 reads as 1.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

namespace tilehop {

class BatchConfig {
  public:
    static constexpr const char* kResource = "BatchConfig";

    struct Config {
        std::string name;
        int32_t width = 40;
        int32_t height = 20;
        int32_t angle = 30;
    };

    Config defaultConfig;
    std::vector<Config> config;

    // The first entry named tag, else the default.
    const Config& Find(std::string_view tag) const;

    static BatchConfig FromJson(const nlohmann::ordered_json& json);
    // The resource (read once per process and cached; ReloadForTests drops the cache).
    static const BatchConfig& Load();
    static void ReloadForTests();
};

}  // namespace tilehop
