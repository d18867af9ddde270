#pragma once
// The main menu's panel manager. When created it sets the frame rate from the quality preset
// (when a quality manager exists), answers the back button on an empty history with the quit
// question, and initialises the ad facade and then the analytics facade.
//
// The menu opens on the panel the scene payload names (kFirstScreen, with the messages under
// kMessageToPanel when present): two frames after the load it puts "Main Menu Controller
// Panel" into the history and opens that panel; the world map, the daily panel and the main
// panel fire the dark blanket's "GameInitialized" as they start opening. Without such a
// payload the dark blanket is hidden at the start and the framework's initial panel opens two
// frames later. A payload value of the wrong type counts as absent.
#include <optional>
#include <string>

#include "core/boot/ILevelDataReceiver.h"
#include "core/boot/PayloadKeys.h"
#include "core/gui/GuiPanelManager.h"
#include "engine/anim/Animator.h"

namespace tilehop {

class MainMenuGuiManager : public Varel::GuiManager::GuiPanelManager, public ILevelDataReceiver {
    ENGINE_COMPONENT(MainMenuGuiManager)
  public:
    static constexpr const char* FIRST_SCREEN_OF_MENU = "FIRST_SCREEN_OF_MENU";
    static constexpr const char* MESSAGE_TO_PANEL = "MESSAGE_TO_PANEL";
    static constexpr const char* kMainPanel = "Main Menu Controller Panel";
    static constexpr const char* kWorldMapPanel = "WorldMapPanel";
    static constexpr const char* kDailyPanel = "Daily Challenge Controller Panel";
    static constexpr const char* kGenericPopup = "GenericPopup";

    std::optional<std::string> id;
    bool akarmi = true;
    Varel::GuiManager::PanelMessages msg;
    engine::Handle<engine::Animator> blanketAnimator;
    engine::Handle<engine::Animator> whiteBlanketAnimator;

    static MainMenuGuiManager* Menu();

    void OnLevelDataSet(engine::AnyTable& data) override;
    // Shows the dark blanket and darkens it ("GameEnded"); a no-op without a blanket.
    void BlanketMakeDark();

    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;
    void Start() override;

  private:
    engine::Routine OpenPanelFirst(std::string panelId, Varel::GuiManager::PanelMessages messages);
    engine::Routine OpenIt();
    bool started_ = false;
};

}  // namespace tilehop
