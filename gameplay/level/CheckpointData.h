#pragma once
// The number a level gives one of its checkpoint tiles.
#include <cstdint>

namespace tilehop {

struct CheckpointData {
    int32_t checkpointValue = 0;
    constexpr bool operator==(const CheckpointData&) const = default;
};

}  // namespace tilehop
