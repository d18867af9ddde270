#pragma once
// A level written as text: a few "key: value" settings, then the grid as one line per height
// row, each character one track index (see README.md for the characters). Parse turns the
// text into a LevelData on layer 0, or reports every problem with its line number.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "gameplay/level/LevelData.h"

namespace tilehop {

class LevelLayout {
  public:
    struct Result {
        std::shared_ptr<LevelData> level;  // none when there are errors
        std::string name;                  // the "name" setting
        std::vector<std::string> errors;
    };

    static Result Parse(std::string_view text);

    LevelLayout() = delete;
};

}  // namespace tilehop
