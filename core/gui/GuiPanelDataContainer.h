#pragma once
// The root component of every panel and popup template: names the template's panel and, for
// a popup, its stacking layer (higher is on top).
#include "core/gui/GuiPanel.h"
#include "engine/core/Handle.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop::Varel::GuiManager {

class GuiPanelDataContainer : public engine::Component {
  public:
    engine::Handle<GuiPanel> panel;
    void Reflect(engine::FieldVisitor& v) override { v.Field("panel", panel); }
};

class GuiPanelData : public GuiPanelDataContainer {
    ENGINE_COMPONENT(GuiPanelData)
};

class GuiPopupData : public GuiPanelDataContainer {
    ENGINE_COMPONENT(GuiPopupData)
  public:
    int layer = 0;
    void Reflect(engine::FieldVisitor& v) override {
        GuiPanelDataContainer::Reflect(v);
        v.Field("layer", layer);
    }
};

}  // namespace tilehop::Varel::GuiManager
