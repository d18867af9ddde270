#pragma once
// The payload record of a tutorial run: the section being played and the tutorial's level file.
#include <cstdint>
#include <string>
#include <utility>

namespace tilehop {

class TutorialData {
  public:
    int32_t sectionNumber = 0;
    std::string levelResource;

    TutorialData() = default;
    explicit TutorialData(std::string levelResource_, int32_t sectionNumber_ = 0)
        : sectionNumber(sectionNumber_), levelResource(std::move(levelResource_)) {}
};

}  // namespace tilehop
