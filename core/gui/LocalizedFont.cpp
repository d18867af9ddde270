/*
 * Gives a text the font of the current language, once at the start and again at each language
 * change. Start subscribes to the change event, and OnDestroy gives the subscription back through
 * its token.
 */
#include "core/gui/LocalizedFont.h"

#include "core/boot/ILanguageFonts.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "platform/localization/Localization.h"

namespace tilehop {

bool LocalizedFont::Apply(engine::Text& text, Lookup lookup) {
    engine::World& world = text.gameObject()->world();
    ILanguageFonts* fonts =
        lookup == Lookup::FindOrMake ? ILanguageFonts::Find(world) : world.FindObjectOfType<ILanguageFonts>();
    if (fonts == nullptr) return false;
    text.font = fonts->GetFont(platform::Localization::Shared().CurrentLanguage());
    return true;
}

void LocalizedFont::Start() {
    // A text set by the template wins over the one on this object.
    if (!textObject) textObject = gameObject()->GetComponent<engine::Text>();
    // The callback holds a handle, so a call after the component is gone finds null.
    const engine::Handle<LocalizedFont> self(this);
    languageToken_ = platform::Localization::Shared().LanguageChanged().Add([self](const platform::Localization&) {
        if (LocalizedFont* font = self.Get()) font->OnChangeLanguage();
    });
    OnChangeLanguage();
}

void LocalizedFont::OnDestroy() {
    if (languageToken_) platform::Localization::Shared().LanguageChanged().Remove(languageToken_);
    languageToken_ = {};
}

void LocalizedFont::OnChangeLanguage() {
    if (engine::Text* text = textObject.Get()) Apply(*text, Lookup::FindOrMake);
}

}  // namespace tilehop
