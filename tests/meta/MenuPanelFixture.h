#pragma once
// The menu's panel manager over the meta services, opened on its main panel with one of the side
// panels on top (the way the scene loader's payload names it), and helpers to settle it.
#include <memory>
#include <string>

#include "core/boot/BootComponents.h"
#include "core/config/ConfigDatabase.h"
#include "core/gui/GuiPanelDataContainer.h"
#include "core/save/SaveManager.h"
#include "core/util/LocalizationManager.h"
#include "engine/io/Preferences.h"
#include "engine/template/Templates.h"
#include "engine/ui/UiComponents.h"
#include "meta/MetaComponents.h"
#include "meta/MetaServicesFixture.h"
#include "meta/menu/AuthenticationPanel.h"
#include "meta/menu/MainMenuGuiManager.h"
#include "platform/localization/Localization.h"
#include "visuals/VisualsComponents.h"
#include "visuals/quality/QualityManager.h"

namespace tilehop {

// The menu's panel manager opening on `firstPanel`, its panels and popups under it so that they go
// with it; a payload is handed over the way the scene loader does: after creation, before the start.
inline MainMenuGuiManager* CreateMenuManager(engine::World& world, const std::string& firstPanel,
                                             engine::AnyTable* payload = nullptr) {
    engine::GameObject* object = world.CreateGameObject("Menu GUI");
    object->SetActive(false);
    auto* menu = object->AddComponent<MainMenuGuiManager>();
    menu->initiallyOpen.id = firstPanel;
    menu->panelRoot = object->transform();
    menu->popupRoot = object->transform();
    object->SetActive(true);
    if (payload != nullptr) menu->OnLevelDataSet(*payload);
    return menu;
}

class MenuPanelFixture : public MetaServicesFixture {
  protected:
    void SetUp() override {
        MetaServicesFixture::SetUp();
        platform::Localization::Shared().SetLanguage("zh-CHS");
        ASSERT_NO_FATAL_FAILURE(StartMenuServices());
        LocalizationManager::Ensure(world);
        engine::Preferences::SetInt(AuthenticationPanel::kVerifyKey, AuthenticationPanel::kVerified);
        world.CreateGameObject("Config")->AddComponent<ConfigDatabase>();
        // As the menu scene makes it.
        RegisterVisualsComponents();
        const engine::GameObject* quality = engine::Templates::Load(QualityManager::kTemplateResource);
        ASSERT_NE(quality, nullptr);
        world.Instantiate(*quality);
    }
    void TearDown() override {
        platform::Localization::Shared().SetLanguage("zh-CHS");
        MetaServicesFixture::TearDown();
    }
    // The menu opened with `id` over the main panel; the panel once its opening has ended.
    template <typename P>
    P* OpenOverMain(const std::string& id) {
        engine::AnyTable payload;
        payload.Set(MainMenuGuiManager::FIRST_SCREEN_OF_MENU, id);
        menu = CreateMenuManager(world, "Main Menu Controller Panel", &payload);
        run.RunSeconds(2.0);
        EXPECT_EQ(menu->CurrentPanel(), id);
        auto* data = menu->GetLoadedPanelWithId(id);
        return data != nullptr ? dynamic_cast<P*>(data->panel.Get()) : nullptr;
    }

    MainMenuGuiManager* menu = nullptr;
};

}  // namespace tilehop
