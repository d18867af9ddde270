#pragma once
#include <string>

namespace tilehop {

// One beat of a timeline: its exact clock time and its number from the start.
class Beat {
  public:
    float time = 0.0f;
    int index = 0;

    Beat() = default;
    Beat(float time_, int index_) : time(time_), index(index_) {}

    // "Beat[time: {0}, index: {1}]"
    std::string ToString() const;
};

}  // namespace tilehop
