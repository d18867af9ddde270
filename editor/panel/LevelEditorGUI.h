// STAND-IN: replaced by the owner's class at merge
#pragma once
// The control panel: shows warnings and holds the file buttons that stay off until the first
// load or save.
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/Button.h"

namespace tilehop {

class LevelEditorGUI : public engine::Component {
    ENGINE_COMPONENT(LevelEditorGUI)
  public:
    std::vector<engine::Handle<engine::Button>> filePanelDeactiveButtons;
    // The last warning shown.
    std::string warning;

    engine::Routine DisplayWarning(std::string err) {
        warning = std::move(err);
        co_return;
    }

    void Reflect(engine::FieldVisitor& v) override { v.Field("filePanelDeactiveButtons", filePanelDeactiveButtons); }
};

}  // namespace tilehop
