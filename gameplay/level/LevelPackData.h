#pragma once
// A level pack of the adventure: the theme of all its levels and their level file names in
// play order. A stage is (pack index, level index), both counted from 0.
#include <string>
#include <vector>

#include "core/model/ThemeId.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

struct LevelPackData {
    ThemeId theme = ThemeId::Laboratory;
    std::vector<std::string> levelResources;

    void Reflect(engine::FieldVisitor& v) {
        v.Field("theme", theme);
        v.Field("levelResources", levelResources);
    }
};

}  // namespace tilehop
