#pragma once
// On a text: keeps its font that of the current language (ILanguageFonts), applied when the
// component starts and at every language change until it is destroyed. Apply sets one text's
// font: with Lookup::FindOnly only from language fonts already in the loaded scenes (labels
// shown before any exists keep their font), with Lookup::FindOrMake also from a copy of the
// fonts' template.
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Text.h"

namespace tilehop {

class LocalizedFont : public engine::Component {
    ENGINE_COMPONENT(LocalizedFont)
  public:
    engine::Handle<engine::Text> textObject;

    enum class Lookup { FindOnly, FindOrMake };
    // False (font unchanged) when no language fonts are found.
    static bool Apply(engine::Text& text, Lookup lookup);

    void Reflect(engine::FieldVisitor& v) override { v.Field("textObject", textObject); }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void OnChangeLanguage();
    engine::EventToken languageToken_{};
};

}  // namespace tilehop
