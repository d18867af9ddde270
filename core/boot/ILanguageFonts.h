#pragma once
// The fonts of the languages, as the scene loader needs them for the loading screen's text.
// The options' font manager implements it; Find gives the first one in the loaded scenes, else
// one instantiated from the template kTemplateResource.
#include <string>

namespace engine {
class World;
}

namespace tilehop {

class ILanguageFonts {
  public:
    static constexpr const char* kTemplateResource = "Font Manager";

    virtual ~ILanguageFonts() = default;
    // The font listed for a language code, else the default font.
    virtual const std::string& GetFont(const std::string& languageCode) const = 0;

    // The first in world's loaded scenes, else a copy of the template; null (logged) when the
    // template is missing or carries none.
    static ILanguageFonts* Find(engine::World& world);
};

}  // namespace tilehop
