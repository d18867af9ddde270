/*
 * Writes a key's text and the matching font into the text on the same object. The language event
 * is subscribed to only between enable and disable.
 */
#include "core/gui/LocalizedLabel.h"

#include "core/gui/GuiText.h"
#include "core/gui/LocalizedFont.h"
#include "engine/core/Handle.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"
#include "platform/localization/Localization.h"

namespace tilehop {

void LocalizedLabel::Refresh() {
    engine::Text* text = gameObject()->GetComponent<engine::Text>();
    if (text == nullptr || key.empty()) return;
    text->SetText(upperCase ? GuiText::UpperLocalized(key) : GuiText::Localized(key));
    LocalizedFont::Apply(*text, LocalizedFont::Lookup::FindOnly);
}

void LocalizedLabel::OnEnable() {
    Refresh();
    // The token also marks the subscription, so a repeated enable adds no second callback.
    if (languageToken_) return;
    const engine::Handle<LocalizedLabel> self(this);
    languageToken_ = platform::Localization::Shared().LanguageChanged().Add([self](const platform::Localization&) {
        if (LocalizedLabel* label = self.Get()) label->Refresh();
    });
}

void LocalizedLabel::OnDisable() {
    // OnDestroy comes here too; after a disable the token is already empty.
    if (!languageToken_) return;
    platform::Localization::Shared().LanguageChanged().Remove(languageToken_);
    languageToken_ = {};
}

}  // namespace tilehop
