#pragma once
// The payload record of an endless run: the segment to play (empty: the seeded choice).
#include <string>
#include <utility>

class EndlessData {
  public:
    std::string testSegment;

    EndlessData() = default;
    explicit EndlessData(std::string testSegment_) : testSegment(std::move(testSegment_)) {}
};
