#pragma once
// The spline template of one layer, by template name (resolved by the level view).
#include <optional>
#include <string>

namespace tilehop {

struct SplineData {
    // None when the level file holds null.
    std::optional<std::string> prefabName;

    SplineData() = default;
    explicit SplineData(std::optional<std::string> prefabPath) : prefabName(std::move(prefabPath)) {}
    bool operator==(const SplineData&) const = default;
};

}  // namespace tilehop
