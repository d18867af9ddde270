/*
 * Lets the user type a name and passes it to the callback given at the opening. The okay button
 * arrives by method name in OnAction; OnOkayClick then checks the taken names, next the store's
 * own rules, and only after both calls the callback and closes.
 */
#include "core/gui/files/EnterNamePopup.h"

#include <algorithm>

#include "core/gui/GuiPanelManager.h"
#include "core/save/FileManager.h"
#include "core/util/Logger.h"

namespace tilehop {

void EnterNamePopup::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("text", text);
    v.Field("warnings", warnings);
}

void EnterNamePopup::OnOpened(Varel::GuiManager::PanelMessages messages) {
    GiuPanel::OnOpened(messages);
    // Cleared before the messages are read, so an opening without them keeps nothing from the
    // previous one.
    OnOkay = nullptr;
    bad_names.reset();
    std::string name;
    if (messages) {
        if (const NameAction* okay = messages->Get<NameAction>(OKAY_DELEGATE)) OnOkay = *okay;
        if (const std::string* given = messages->Get<std::string>(DEFAULT_STRING)) name = *given;
        if (const auto* bad = messages->Get<std::vector<std::string>>(BAD_NAMES)) bad_names = *bad;
    }
    if (engine::InputField* field = text.Get())
        field->SetTextWithoutNotify(name);
    else
        Logger::LogError("EnterNamePopup: no name field");
    if (engine::Text* warning = warnings.Get()) warning->text.clear();
}

// Without a field the name counts as empty and goes through the same checks.
std::string EnterNamePopup::EnteredName() const {
    const engine::InputField* field = text.Get();
    return field != nullptr ? field->GetText() : std::string();
}

void EnterNamePopup::OnOkayClick() {
    const std::string name = EnteredName();
    // The match is exact, including case: a taken "Song" does not block "song". Without a list no
    // name counts as taken.
    if (bad_names && std::find(bad_names->begin(), bad_names->end(), name) != bad_names->end()) {
        if (engine::Text* warning = warnings.Get()) warning->text = kTakenWarning;
        return;
    }
    // The level-file store refuses such a name; say why here instead of failing later.
    if (std::string refusal = FileManager::TypedNameRefusal(name); !refusal.empty()) {
        if (engine::Text* warning = warnings.Get()) warning->text = refusal;
        return;
    }
    // Calling an empty std::function would throw, so a missing callback is skipped and the popup
    // still closes.
    if (OnOkay) OnOkay(name);
    if (Varel::GuiManager::GuiPanelManager* manager = Varel::GuiManager::GuiPanelManager::Instance())
        manager->ClosePopup(kId);
    else
        Close();
}

bool EnterNamePopup::OnAction(std::string_view method) {
    if (method == "OnOkayClick") {
        OnOkayClick();
        return true;
    }
    return false;
}

}  // namespace tilehop
