#pragma once
// Serialisable names of a panel and of a popup, as scene and template fields write them
// ({"id": "WorldMapPanel"}). Two of the same kind are equal when their identifiers are equal;
// a panel name and a popup name are different types and never compare.
#include <string>

#include "engine/template/FieldVisitor.h"

namespace tilehop::Varel::GuiManager {

struct GuiPanelID {
    std::string id;
    GuiPanelID() = default;
    explicit GuiPanelID(std::string id) : id(std::move(id)) {}
    bool operator==(const GuiPanelID& o) const { return id == o.id; }
    void Reflect(engine::FieldVisitor& v) { v.Field("id", id); }
};

struct GuiPopupID {
    std::string id;
    GuiPopupID() = default;
    explicit GuiPopupID(std::string id) : id(std::move(id)) {}
    bool operator==(const GuiPopupID& o) const { return id == o.id; }
    void Reflect(engine::FieldVisitor& v) { v.Field("id", id); }
};

}  // namespace tilehop::Varel::GuiManager
