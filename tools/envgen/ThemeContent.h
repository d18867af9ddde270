#pragma once
// The environment content of the five themes, as the files envgen writes: materials, the
// decoration templates that environment files name, the ground plate and the background of
// each theme.
#include <string>
#include <vector>

#include "core/model/ThemeId.h"

namespace tilehop {

struct ContentFile {
    std::string path;  // relative to the resource root, with its extension
    std::string text;
};

struct DecorationTemplate {
    std::string resourcePath;  // "Environment/<theme>/<name>"
    bool tall = false;         // kept off the camera's side of the track
};

// Every content file, in a fixed order.
std::vector<ContentFile> ThemeContentFiles();
// The decoration templates of a theme.
const std::vector<DecorationTemplate>& ThemeDecorations(ThemeId theme);

}  // namespace tilehop
