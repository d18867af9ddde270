/*
 * Filters the rows of an open file list by what is typed. The base popup's opening fills `list`
 * through the row hooks; then a listener on the search field switches rows on or off at each text
 * change, until closing or destruction takes it off.
 */
#include "core/gui/files/RecoverPopup.h"

#include "core/gui/files/FileListElement.h"
#include "core/gui/widgets/MyToggle.h"
#include "engine/scene/GameObject.h"

namespace tilehop {

void RecoverPopup::Reflect(engine::FieldVisitor& v) {
    OpenFilePopup::Reflect(v);
    v.Field("search", search);
}

void RecoverPopup::OnOpened(Varel::GuiManager::PanelMessages messages) {
    OpenFilePopup::OnOpened(std::move(messages));
    // A second opening without a close in between would leave two listeners on the field, so the
    // earlier one goes first.
    StopSearching();
    engine::InputField* field = search.Get();
    if (field == nullptr) return;
    listenedSearch_ = field;
    searchToken_ = field->onValueChanged.Add([this](const std::string& query) { OnSearchChange(query); });
}

void RecoverPopup::OnSearchChange(const std::string& query) {
    for (const engine::Handle<FileListElement>& handle : list) {
        FileListElement* row = handle.Get();
        if (row == nullptr) continue;  // deleted from the list
        // With the query "lev", "level1" stays and "Level1" is hidden. A row without a label is
        // hidden even for an empty query.
        const engine::Text* label = row->text.Get();
        const bool shown = label != nullptr && label->text.starts_with(query);
        row->gameObject()->SetActive(shown);
    }
}

void RecoverPopup::OnWillClosed(const std::string& id) {
    OpenFilePopup::OnWillClosed(id);
    StopSearching();
}

void RecoverPopup::OnDestroy() {
    OpenFilePopup::OnDestroy();
    StopSearching();
}

// Removal goes through the remembered field, not `search`, which may have been changed since. The
// handle is emptied afterwards, so a repeated call does nothing.
void RecoverPopup::StopSearching() {
    if (engine::InputField* field = listenedSearch_.Get()) field->onValueChanged.Remove(searchToken_);
    listenedSearch_.Reset();
    searchToken_ = {};
}

}  // namespace tilehop
