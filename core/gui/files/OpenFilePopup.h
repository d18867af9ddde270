#pragma once
// A list of file names to choose or delete. Each opening takes its inputs from the messages:
// "OKAY_DELEGATE" (called with the chosen name), "LIST_OF_OPTIONS" (the names, in order) and
// "DELETE_DELEGATE" (called with a deleted row's name); a missing key or a value of another
// type counts as not given. The rows of the previous opening are destroyed and new ones made
// from the row template. Okay chooses the selected row (nothing without one) and keeps the
// popup open; a double click on one of this list's rows chooses it and closes the popup.
// Rows of another open list are not this popup's business. A deleted row keeps its place in
// the group and the names, so the other rows' positions still agree. A row's delete button
// first asks through the sure popup (a layer above the list) with a question naming the file;
// only yes calls the delete callback and removes the row.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/gui/GiuPanel.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/scene/Transform.h"
#include "engine/template/FieldVisitor.h"
#include "engine/template/TemplateRef.h"
#include "engine/ui/ActionCall.h"

namespace tilehop {

class FileListElement;
class MyToggleGroup;

class OpenFilePopup : public GiuPanel, public engine::IActionReceiver {
    ENGINE_COMPONENT(OpenFilePopup)
  public:
    using NameAction = std::function<void(const std::string&)>;
    static constexpr const char* OKAY_DELEGATE = "OKAY_DELEGATE";
    static constexpr const char* LIST_OF_OPTIONS = "LIST_OF_OPTIONS";
    static constexpr const char* DELETE_DELEGATE = "DELETE_DELEGATE";
    static constexpr const char* kDeleteQuestionKey = "LevelEditor.SureToDeleteFile";

    NameAction OnOkay = [](const std::string&) {};
    NameAction OnDelete = [](const std::string&) {};
    engine::TemplateRef listElementPrefab;
    engine::Handle<engine::Transform> parentOfListelements;
    engine::Handle<MyToggleGroup> group;
    std::vector<std::string> levelNames;

    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    void OnWillClosed(const std::string& id) override;
    void OnOkayClick();
    void OnDoubleClick(FileListElement* element);
    // The okay button's template call: "OnOkayClick".
    bool OnAction(std::string_view method) override;
    // The question asked before deleting name, in the current language.
    static std::string DeleteQuestion(const std::string& name);

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void OnDestroy() override;
    // Hooks for lists that keep their rows: the old rows are gone, a new row was made.
    virtual void OnRowsCleared() {}
    virtual void OnRowAdded(FileListElement& /*row*/) {}

  private:
    // The name of the selected row, or null with none selected.
    const std::string* SelectedName() const;
    void AskToDelete(engine::Handle<engine::GameObject> row, const std::string& name);
    void StopListening();

    engine::EventToken doubleClickToken_{};
};

}  // namespace tilehop
