#pragma once
// The fonts of the languages: GetFont gives the font listed for a language code, else the
// default font. Fonts are named by their font resource.
//
// Instance: the cached manager while it lives; else the first FontManager active in a loaded
// scene (then cached); else one instantiated from the template kTemplateResource. Null, with
// a logged error, only when that template is missing or carries no FontManager.
#include <string>
#include <vector>

#include "core/boot/ILanguageFonts.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class FontManager : public engine::Component, public ILanguageFonts {
    ENGINE_COMPONENT(FontManager)

  public:
    static constexpr const char* kTemplateResource = ILanguageFonts::kTemplateResource;

    struct LanguageFont {
        std::string languageCode;
        std::string font;
        void Reflect(engine::FieldVisitor& v);
    };

    std::vector<LanguageFont> fonts;
    std::string defaultFont;

    static FontManager* Instance();
    // The font of the first entry whose code equals languageCode exactly, else defaultFont.
    const std::string& GetFont(const std::string& languageCode) const override;

    void Reflect(engine::FieldVisitor& v) override;

  private:
    static inline engine::Handle<FontManager> instance;
};

}  // namespace tilehop
