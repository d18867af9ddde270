#pragma once
// The payload record of an endless run: the segment to play (empty: the seeded choice).
#include <string>
#include <utility>

namespace tilehop {

class EndlessData {
  public:
    std::string testSegment;

    EndlessData() = default;
    explicit EndlessData(std::string testSegment_) : testSegment(std::move(testSegment_)) {}
};

}  // namespace tilehop
