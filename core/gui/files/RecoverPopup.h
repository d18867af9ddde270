#pragma once
// The file list with a search field, for backups. Works as OpenFilePopup (same message keys)
// and keeps the rows of the current opening in `list`, in order. Typing in the search field
// shows the rows whose name starts with the query (case-sensitive) and hides the others; an
// empty query shows them all. The field keeps its text between openings, and the new rows of
// an opening are all shown until the text changes.
#include <string>
#include <vector>

#include "core/gui/files/OpenFilePopup.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/ui/InputField.h"

namespace tilehop {

class RecoverPopup : public OpenFilePopup {
    ENGINE_COMPONENT(RecoverPopup)
  public:
    engine::Handle<engine::InputField> search;
    std::vector<engine::Handle<FileListElement>> list;

    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    void OnWillClosed(const std::string& id) override;
    void OnSearchChange(const std::string& query);

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void OnDestroy() override;
    void OnRowsCleared() override { list.clear(); }
    void OnRowAdded(FileListElement& row) override { list.emplace_back(&row); }

  private:
    void StopSearching();

    engine::EventToken searchToken_{};
    engine::Handle<engine::InputField> listenedSearch_;
};

}  // namespace tilehop
