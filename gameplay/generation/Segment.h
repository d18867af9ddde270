#pragma once
// One premade track segment: the level resource it is read from, and whether it takes part.
#include <cstdint>
#include <optional>
#include <string>

#include "engine/template/FieldVisitor.h"

namespace tilehop {

class Segment {
  public:
    std::string name;  // level resource name, e.g. "endless_easy_3"
    bool enabled = true;

    Segment() = default;
    explicit Segment(std::string name_, bool enabled_ = true) : name(std::move(name_)), enabled(enabled_) {}

    // Orders by the decimal integer after the last '_' of the name (so _2 comes before _10).
    // A name without such a number sorts after every numbered one; two of them compare equal.
    int CompareTo(const Segment& other) const;
    // The number after the last '_', or none.
    static std::optional<int64_t> OrderNumber(const std::string& name);

    void Reflect(engine::FieldVisitor& v) {
        v.Field("name", name);
        v.Field("enabled", enabled);
    }
    bool operator==(const Segment&) const = default;
};

}  // namespace tilehop
