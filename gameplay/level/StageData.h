#pragma once
// The payload record of an adventure run: which level file, and its pack and place in the pack.
#include <cstdint>
#include <string>

namespace tilehop {

class StageData {
  public:
    std::string levelResource;
    int32_t levelPackNumber = 0;
    int32_t levelNumber = 0;

    StageData() = default;
    StageData(std::string levelResource_, int32_t levelPackNumber_, int32_t levelNumber_)
        : levelResource(std::move(levelResource_)), levelPackNumber(levelPackNumber_), levelNumber(levelNumber_) {}
};

}  // namespace tilehop
