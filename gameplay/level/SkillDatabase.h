#pragma once
// Scene data that names a skill; carried by some scenes, read by nothing.
#include <cstdint>
#include <string>

namespace tilehop {

class SkillDatabase {
  public:
    enum class SkillType : int32_t { skill0, skill1, skill2, skill3, skill4, skill5, skill6, skill7, skill8, skill9 };

    SkillType skill = SkillType::skill0;
    std::string description;
};

}  // namespace tilehop
