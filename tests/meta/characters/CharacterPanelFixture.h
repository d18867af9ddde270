/*
 * Builds what the character and accessory panel tests share on top of the services fixture. SetUp
 * prepares the configuration, the scripted ads and the model pool but no menu, so a test has to
 * call OpenMenu before it uses the lookups, which go through the menu pointer. The lookups give
 * null for an id that isn't loaded or a panel of another type. Tests then act on the panel and
 * read the results from the save, the ad script and the recorded events.
 */
#pragma once
// The menu's panel manager over the shipped templates, opening the panel under test first, with
// the menu's display-model pool filled from the shipped character table and accessories, a
// configuration (coinsReward 40) and the ads on a scripted provider.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "characters/CharacterComponents.h"
#include "characters/data/AccesoriesDatabase.h"
#include "characters/model/Preloader.h"
#include "core/boot/BootComponents.h"
#include "core/config/ConfigDatabase.h"
#include "core/gui/GenericMessageData.h"
#include "core/gui/GenericMessagePopup.h"
#include "core/gui/GuiPanelDataContainer.h"
#include "core/save/SaveManager.h"
#include "engine/render/RenderComponents.h"
#include "engine/template/Templates.h"
#include "engine/ui/UiComponents.h"
#include "gameplay/level/PrefabDatabase.h"
#include "gameplay/run/RunComponents.h"
#include "meta/MetaComponents.h"
#include "meta/MetaServicesFixture.h"
#include "meta/ads/ChuShiHua.h"
#include "meta/ads/ScriptedAdProvider.h"
#include "meta/analytics/AnalysisManager.h"
#include "meta/menu/MainMenuGuiManager.h"

namespace tilehop {

class CharacterPanelFixture : public MetaServicesFixture {
  protected:
    // Written into the configuration in SetUp, so that tests can expect an exact balance, such as
    // 299 + 40 = 339 after a rewarded video.
    static constexpr int32_t kCoinsReward = 40;

    void SetUp() override {
        MetaServicesFixture::SetUp();
        engine::RegisterRenderComponents();
        RegisterRunComponents();
        // A fatal failure inside a helper returns only from that helper; the macro makes SetUp
        // stop as well.
        ASSERT_NO_FATAL_FAILURE(StartMenuServices());
        scripted = ScriptAds(calls);
        save->EmptyTrialCharacter();
        config = world.CreateGameObject("Config")->AddComponent<ConfigDatabase>();
        config->adConfig.coinsReward = kCoinsReward;
        // As the menu controller does before it fills the pool.
        ASSERT_NE(engine::Templates::Instantiate(AccesoriesDatabase::kResource), nullptr);
        auto* pool = world.CreateGameObject("Preloader")->AddComponent<Preloader>();
        // Both container paths are set before the Load calls, so the pool has them when it starts
        // filling.
        pool->characterContainerPrefab.SetPath("Prefabs/Menu/Character Container");
        pool->accessoryContainerPrefab.SetPath("Prefabs/Menu/Accessory Container");
        PrefabDatabase* registry = PrefabDatabase::Instance();
        ASSERT_NE(registry, nullptr);
        pool->LoadCharacters(registry->GetAllBallPrefab());
        pool->LoadHats();
        pool->LoadHands();
    }
    void TearDown() override {
        // TearDown also runs when SetUp stopped early, so `save` may still be null. The trial
        // character is removed before the base class takes the services down.
        if (save) save->EmptyTrialCharacter();
        MetaServicesFixture::TearDown();
    }

    // The menu, opening `first` as its first panel.
    void OpenMenu(const std::string& first) {
        engine::GameObject* object = world.CreateGameObject("Menu GUI");
        // Kept inactive until the first panel's id and both roots are set, so that the manager
        // doesn't start without them.
        object->SetActive(false);
        menu = object->AddComponent<MainMenuGuiManager>();
        menu->initiallyOpen.id = first;
        menu->panelRoot = object->transform();
        menu->popupRoot = object->transform();
        object->SetActive(true);
        run.RunSeconds(2.0);
    }
    template <class T>
    T* LoadedPanel(const std::string& id) {
        auto* data = menu->GetLoadedPanelWithId(id);
        // The cast gives null when the panel has another type, so a wrong id and a wrong type look
        // the same to the caller.
        return data ? dynamic_cast<T*>(data->panel.Get()) : nullptr;
    }
    template <class T>
    T* LoadedPopup(const std::string& id) {
        auto* data = menu->GetLoadedPopupWithId(id);
        return data ? dynamic_cast<T*>(data->panel.Get()) : nullptr;
    }
    // The data of the open generic popup (null when none is open).
    GenericMessageData::Ptr GenericData() {
        auto* popup = menu->IsLoadedPopup("GenericPopup") ? LoadedPopup<GenericMessagePopup>("GenericPopup") : nullptr;
        // A popup can be loaded without being open, so its active flag decides; otherwise a test
        // could read the data of a message already closed.
        return popup && popup->gameObject()->ActiveSelf() ? popup->data : nullptr;
    }
    // Only the ids, in the order they were recorded and with repeats kept, so tests can compare
    // whole sequences.
    std::vector<std::string> EventIds() const {
        std::vector<std::string> ids;
        for (const auto& e : AnalysisManager::RecordedEvents()) ids.push_back(e.eventId);
        return ids;
    }

    ScriptedAdProvider::Log calls;
    ScriptedAdProvider* scripted = nullptr;
    ConfigDatabase* config = nullptr;
    MainMenuGuiManager* menu = nullptr;
};

}  // namespace tilehop
