#pragma once
// The game started from its menu in a window (no chosen run), with the steps shared by the menu
// tests: through the agreement, back from the sign-in panel that opens by itself, to the main
// panel, and which panel is up.
#include "tests/app/WindowedGameFixture.h"

#if TILEHOP_HAS_WINDOW

#include <string>

#include "core/boot/AgreementScreen.h"
#include "core/gui/GuiPanelManager.h"
#include "engine/io/Preferences.h"
#include "engine/scene/World.h"
#include "meta/menu/AuthenticationPanel.h"
#include "meta/menu/MainMenuControllerPanel.h"

namespace tilehop {

namespace windowedgame {

class MenuWindowFixture : public WindowedGameFixture {
  protected:
    void SetUp() override {
        WindowedGameFixture::SetUp();
        if (IsSkipped()) return;
        run.runChosen = false;
    }

    engine::World& World() { return game->GetWorld(); }
    static Varel::GuiManager::GuiPanelManager* Manager() { return Varel::GuiManager::GuiPanelManager::Instance(); }

    // The panel is up and no other is asked to open.
    static bool Showing(const std::string& panel) {
        return Manager() != nullptr && Manager()->CurrentPanel() == panel && !Manager()->requestToOpenPanelId;
    }
    // The main menu's panel while it is the current one, else null.
    static MainMenuControllerPanel* MainPanel() {
        auto* manager = Manager();
        if (manager == nullptr || manager->CurrentPanel() != MainMenuControllerPanel::kPanelId) return nullptr;
        return engine::FindObjectOfType<MainMenuControllerPanel>();
    }
    // An object at `path` under a loaded panel; null when there is none.
    static engine::GameObject* Child(const std::string& panel, const char* path) {
        engine::Transform* found = Manager()->GetLoadedPanelWithId(panel)->panel->transform()->Find(path);
        return found != nullptr ? found->gameObject() : nullptr;
    }

    // Waits for the agreement scene and presses its continue button.
    void PassAgreement(double seconds) {
        ASSERT_TRUE(StepUntil([&] { return engine::FindObjectOfType<AgreementScreen>() != nullptr; }, seconds));
        ASSERT_TRUE(StepFor(0.3));
        ClickOn(World().Find("Agreement")->transform()->Find("ContinueButton")->gameObject());
    }
    // Waits for the sign-in panel that opens by itself and goes back from it to the main panel.
    void LeaveSignIn(double seconds) {
        ASSERT_TRUE(StepUntil([&] { return Showing("Sing In"); }, seconds));
        ASSERT_TRUE(StepFor(1.0));
        ClickOn(Child("Sing In", "BackButton"));
        ASSERT_TRUE(
            StepUntil([&] { return MainPanel() != nullptr && Showing(MainMenuControllerPanel::kPanelId); }, 3.0));
        ASSERT_TRUE(StepFor(1.0));
    }
    // From the splash to the main panel in a window of width × height, the sign-in panel left.
    void ToMainPanel(int width = kWidth, int height = kHeight) {
        engine::Preferences::SetInt(AuthenticationPanel::kVerifyKey, AuthenticationPanel::kVerified);
        Open({}, width, height);
        PassAgreement(8.0);
        LeaveSignIn(10.0);
    }
};

}  // namespace windowedgame

}  // namespace tilehop

#endif
