#pragma once
// Settings of the framework's template tools: where panel and popup templates and their
// generated identifier tables live. Nothing at run time reads them.
#include <string>

#include "engine/template/FieldVisitor.h"

namespace tilehop::Varel::GuiManager {

struct GuiSettings {
    static constexpr const char* assetName = "GuiSettings.asset";

    std::string guiPanelPrebsPath;
    std::string guiPopupPrebsPath;
    std::string guiPanelConstantsCollectionPath;
    std::string guiPopupConstantsCollectionPath;

    bool operator==(const GuiSettings&) const = default;
    GuiSettings Clone() const { return *this; }
    void Reflect(engine::FieldVisitor& v) {
        v.Field("guiPanelPrebsPath", guiPanelPrebsPath);
        v.Field("guiPopupPrebsPath", guiPopupPrebsPath);
        v.Field("guiPanelConstantsCollectionPath", guiPanelConstantsCollectionPath);
        v.Field("guiPopupConstantsCollectionPath", guiPopupConstantsCollectionPath);
    }
};

}  // namespace tilehop::Varel::GuiManager
