#pragma once
// A plain level picker panel: pack buttons (numbered from 1) choose the pack, level buttons
// (numbered from 1) start that level of the chosen pack.
#include <string_view>

#include "core/gui/GiuPanel.h"
#include "engine/template/FieldVisitor.h"
#include "engine/ui/ActionCall.h"

namespace tilehop {

class LevelSelectionControllerPanel : public GiuPanel {
    ENGINE_COMPONENT(LevelSelectionControllerPanel)
  public:
    int levelPackNumber = 0;  // index of the chosen pack

    void LevelPack(int levelPack);
    void LoadLevel(int level);

    void Reflect(engine::FieldVisitor& v) override {
        GiuPanel::Reflect(v);
        v.Field("levelPackNumber", levelPackNumber);
    }
};

}  // namespace tilehop
