#include "core/gui/LocalizedLabel.h"

#include "core/gui/GuiText.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Text.h"

namespace tilehop {

void LocalizedLabel::Refresh() {
    engine::Text* text = gameObject()->GetComponent<engine::Text>();
    if (text == nullptr || key.empty()) return;
    text->SetText(upperCase ? GuiText::UpperLocalized(key) : GuiText::Localized(key));
}

}  // namespace tilehop
