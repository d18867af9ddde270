/*
 * Lists names as rows, one of which can be opened or deleted. Each opening takes the names and
 * callbacks from the messages and rebuilds the rows. The choice is read from the toggle group as
 * an index into the names, while a deletion first goes through the sure popup. The static
 * double-click event is listened to from the opening until the popup closes or is destroyed.
 */
#include "core/gui/files/OpenFilePopup.h"

#include <memory>

#include "core/gui/GuiPanelManager.h"
#include "core/gui/GuiText.h"
#include "core/gui/files/FileListElement.h"
#include "core/gui/files/SurePopup.h"
#include "core/gui/widgets/MyToggle.h"
#include "core/gui/widgets/MyToggleGroup.h"
#include "core/util/Logger.h"
#include "core/util/TextFormat.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"

namespace tilehop {

void OpenFilePopup::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("listElementPrefab", listElementPrefab);
    v.Field("parentOfListelements", parentOfListelements);
    v.Field("group", group);
}

void OpenFilePopup::OnOpened(Varel::GuiManager::PanelMessages messages) {
    GiuPanel::OnOpened(messages);
    // A toggle group on the popup's own object replaces the one set by the template.
    if (MyToggleGroup* own = gameObject()->GetComponent<MyToggleGroup>()) group = own;
    // Functions that do nothing stand in until the messages give others, so a call without a given
    // callback has no effect and none is left from an earlier opening.
    OnOkay = [](const std::string&) {};
    OnDelete = [](const std::string&) {};
    levelNames.clear();
    if (messages) {
        if (const NameAction* okay = messages->Get<NameAction>(OKAY_DELEGATE)) OnOkay = *okay;
        if (const auto* names = messages->Get<std::vector<std::string>>(LIST_OF_OPTIONS)) levelNames = *names;
        if (const NameAction* del = messages->Get<NameAction>(DELETE_DELEGATE)) OnDelete = *del;
    }
    engine::Transform* parent = parentOfListelements.Get();
    if (parent == nullptr) {
        Logger::LogError("OpenFilePopup: no parent for the rows");
        return;
    }
    // From the last to the first, so the remaining indices hold even if a child leaves the list at
    // once.
    for (size_t i = parent->ChildCount(); i-- > 0;) engine::Destroy(parent->GetChild(i)->gameObject());
    if (MyToggleGroup* g = group.Get()) g->Clear();  // the old rows go with their toggles
    OnRowsCleared();
    // A second opening without a close in between would otherwise leave two subscriptions, and one
    // double click would be answered twice.
    StopListening();
    doubleClickToken_ = FileListElement::OnDoubleClick().Add([this](FileListElement* e) { OnDoubleClick(e); });
    engine::GameObject* prefab = listElementPrefab.Get();
    if (prefab == nullptr) {
        Logger::LogError("OpenFilePopup: no row template");
        return;
    }
    // Rows join the group in the order of the names, because SelectedName uses the group's index
    // to look into levelNames.
    for (const std::string& name : levelNames) {
        engine::GameObject* row = gameObject()->world().Instantiate(*prefab, parent);
        FileListElement* element = row->GetComponent<FileListElement>();
        if (element == nullptr) {
            Logger::LogError("OpenFilePopup: the row template has no FileListElement");
            engine::Destroy(row);
            return;
        }
        if (engine::Text* label = element->text.Get()) label->text = name;
        if (engine::Button* del = element->deleteButton.Get()) {
            // The row may be destroyed before the question is answered; a handle then gives null.
            engine::Handle<engine::GameObject> rowHandle = row;
            del->onClick.Add([this, rowHandle, name] { AskToDelete(rowHandle, name); });
        }
        if (MyToggleGroup* g = group.Get()) g->Add(element->toggle.Get());
        OnRowAdded(*element);
    }
}

// Falls back to appending the name: a text "Delete" and the name "Intro" give "Delete Intro".
std::string OpenFilePopup::DeleteQuestion(const std::string& name) {
    const std::string format = GuiText::Localized(kDeleteQuestionKey);
    // A table without the text gives the key back: the name must still be in the question.
    if (format.find("{0}") == std::string::npos) return format + " " + name;
    return FormatText(format, {name});
}

void OpenFilePopup::AskToDelete(engine::Handle<engine::GameObject> row, const std::string& name) {
    Varel::GuiManager::GuiPanelManager* manager = Varel::GuiManager::GuiPanelManager::Instance();
    if (manager == nullptr) {
        Logger::LogError("OpenFilePopup: no panel manager to ask before deleting " + name);
        return;
    }
    // The answer comes later, when this popup may be gone, so the callback holds a handle and not
    // this.
    engine::Handle<OpenFilePopup> self = this;
    // The sure popup keeps its callbacks for a later opening that gives none: the first answer
    // settles this question, and only a row still shown is deleted.
    auto answered = std::make_shared<bool>(false);
    auto messages = Varel::GuiManager::NewMessages();
    messages->Set(SurePopup::OKAY_DELEGATE, SurePopup::Action([self, row, name, answered] {
                      if (*answered) return;
                      *answered = true;
                      OpenFilePopup* popup = self.Get();
                      engine::GameObject* shown = row.Get();
                      if (popup == nullptr || shown == nullptr) return;
                      popup->OnDelete(name);
                      engine::Destroy(shown);
                  }));
    // Cancel sets the same shared flag, so an okay that reaches the old callback later deletes
    // nothing.
    messages->Set(SurePopup::CANCEL_DELEGATE, SurePopup::Action([answered] { *answered = true; }));
    messages->Set(SurePopup::MESSAGE, DeleteQuestion(name));
    manager->OpenPopup(SurePopup::kId, std::move(messages));
}

// Null when there is no group, no selection or an index past the names, such as 3 with three
// names. The pointer goes into levelNames and ends when that list is replaced.
const std::string* OpenFilePopup::SelectedName() const {
    const MyToggleGroup* g = group.Get();
    const int index = g != nullptr ? g->SelectionIndex() : -1;
    if (index < 0 || static_cast<size_t>(index) >= levelNames.size()) return nullptr;
    return &levelNames[static_cast<size_t>(index)];
}

// Hands the name on without closing the popup, unlike a double click; with nothing selected it
// does nothing.
void OpenFilePopup::OnOkayClick() {
    if (const std::string* name = SelectedName()) OnOkay(*name);
}

void OpenFilePopup::OnDoubleClick(FileListElement* element) {
    engine::Transform* parent = parentOfListelements.Get();
    // The event is raised by rows of any list; only a row directly under this popup's parent is
    // answered.
    if (element == nullptr || parent == nullptr || element->transform()->Parent() != parent) return;
    const std::string* name = SelectedName();
    if (name == nullptr) return;
    const std::string chosen = *name;  // OnOkay may reopen the popup and replace the names
    OnOkay(chosen);
    Close();
}

void OpenFilePopup::OnWillClosed(const std::string& id) {
    GiuPanel::OnWillClosed(id);
    if (MyToggleGroup* g = group.Get()) g->Clear();
    StopListening();
}

void OpenFilePopup::OnDestroy() { StopListening(); }

// The listener holds a bare this and the event outlives the popup, so it must be removed before
// the popup goes. The emptied token lets a close followed by a destroy call this twice.
void OpenFilePopup::StopListening() {
    if (doubleClickToken_) FileListElement::OnDoubleClick().Remove(doubleClickToken_);
    doubleClickToken_ = {};
}

bool OpenFilePopup::OnAction(std::string_view method) {
    if (method == "OnOkayClick") {
        OnOkayClick();
        return true;
    }
    return false;
}

}  // namespace tilehop
