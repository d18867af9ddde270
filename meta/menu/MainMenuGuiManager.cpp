/*
 * Picks the panel the menu scene opens on and works the blankets around that moment.
 * OnLevelDataSet stores a panel name in id and launches OpenPanelFirst, while Start launches
 * OpenIt, which falls back to the framework's own start when id is still empty. The two entry
 * points may run in either order; id, akarmi and started_ tell each what the other has done.
 */
#include "meta/menu/MainMenuGuiManager.h"

#include <utility>

#include "core/gui/GenericMessageData.h"
#include "core/gui/GiuPanel.h"
#include "core/gui/GuiPanelDataContainer.h"
#include "engine/scene/World.h"
#include "meta/ads/AdvertManager.h"
#include "meta/analytics/AnalysisManager.h"
#include "meta/menu/MenuPlay.h"
#include "visuals/quality/QualityManager.h"

namespace tilehop {

using Varel::GuiManager::GuiPanelManager;
using Varel::GuiManager::PanelMessages;

// Null when there is no panel manager or the current one is of another type.
MainMenuGuiManager* MainMenuGuiManager::Menu() {
    return dynamic_cast<MainMenuGuiManager*>(GuiPanelManager::Instance());
}

void MainMenuGuiManager::Reflect(engine::FieldVisitor& v) {
    GuiPanelManager::Reflect(v);
    v.Field("blanketAnimator", blanketAnimator);
    v.Field("whiteBlanketAnimator", whiteBlanketAnimator);
}

void MainMenuGuiManager::Awake() {
    GuiPanelManager::Awake();
    if (engine::Animator* dark = blanketAnimator.Get()) dark->gameObject()->SetActive(true);
    if (engine::Animator* white = whiteBlanketAnimator.Get()) white->gameObject()->SetActive(true);
    if (QualityManager* quality = QualityManager::Instance()) {
        gameObject()->world().SetTargetFrameRate(quality->GetQuality().targetFPS);
    }
    // Captures nothing and looks the manager up when called, so the handler holds no pointer to
    // this object.
    OnBackPresedOnEmptyHistory.Add([] {
        if (GuiPanelManager* manager = GuiPanelManager::Instance()) {
            manager->OpenPopup(kGenericPopup, GenericMessageData::SureToQuit());
        }
    });
    if (AdvertManager* ads = AdvertManager::Instance()) ads->Initialize();
    if (AnalysisManager* analytics = AnalysisManager::Instance()) analytics->Initialize();
}

void MainMenuGuiManager::OnLevelDataSet(engine::AnyTable& data) {
    if (data.Contains(FIRST_SCREEN_OF_MENU)) {
        const std::string* named = data.Get<std::string>(FIRST_SCREEN_OF_MENU);
        id = named != nullptr ? std::optional<std::string>(MenuPlay::FirstPanel(*named)) : std::nullopt;
        // Messages kept from an earlier payload must not reach the newly named panel.
        msg = nullptr;
        if (data.Contains(MESSAGE_TO_PANEL)) {
            const PanelMessages* messages = data.Get<PanelMessages>(MESSAGE_TO_PANEL);
            if (messages != nullptr) msg = *messages;
        }
    }
    if (!id) {
        if (!started_) Start();
        return;
    }
    // Cleared before Start runs, this keeps the dark blanket up; after Start it no longer has an
    // effect.
    akarmi = false;
    StartCoroutine(OpenPanelFirst(*id, msg));
}

void MainMenuGuiManager::Start() {
    // The payload's handler may have run the start step already.
    if (started_) return;
    started_ = true;
    if (akarmi) {
        if (engine::Animator* dark = blanketAnimator.Get()) dark->gameObject()->SetActive(false);
    }
    StartCoroutine(OpenIt());
}

engine::Routine MainMenuGuiManager::OpenIt() {
    co_await engine::WaitForFrames(2);
    // Tested after the wait, so a payload that arrives within those two frames still wins and the
    // default panel is not opened as well.
    if (!id) GuiPanelManager::Start();
}

engine::Routine MainMenuGuiManager::OpenPanelFirst(std::string panelId, PanelMessages messages) {
    if (engine::Animator* white = whiteBlanketAnimator.Get()) white->gameObject()->SetActive(false);
    co_await engine::WaitForFrames(2);
    AddPanelHistory(kMainPanel);
    if (panelId == kWorldMapPanel || panelId == kDailyPanel || panelId == kMainPanel) {
        if (Varel::GuiManager::GuiPanelData* data = GetLoadedPanelWithId(panelId)) {
            if (auto* panel = dynamic_cast<Varel::GuiManager::GuiAnimatorControlledByPanel*>(data->panel.Get())) {
                // The listener goes in before OpenPanel, or this opening would pass without the
                // trigger. It holds a copied handle instead of the manager, and the handle is
                // checked when the event fires.
                const engine::Handle<engine::Animator> dark = blanketAnimator;
                panel->onPreOpenedAction.AddListener([dark] {
                    if (engine::Animator* blanket = dark.Get()) blanket->SetTrigger("GameInitialized");
                });
            }
        }
    }
    OpenPanel(panelId, std::move(messages));
}

void MainMenuGuiManager::BlanketMakeDark() {
    engine::Animator* dark = blanketAnimator.Get();
    if (dark == nullptr) return;
    // Start may have hidden the blanket, so it is activated before the trigger is set.
    dark->gameObject()->SetActive(true);
    dark->SetTrigger("GameEnded");
}

}  // namespace tilehop
