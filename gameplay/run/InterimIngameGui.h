#pragma once
// Stands in for the game scene's in-game GUI manager and HUD panel until they are built, and
// is replaced by them: it switches the game's tap input the way the HUD panel's opening does,
// and records which panel or popup the run would show.
//
// - Before the first frame the HUD panel ("Ingame/Ingame Panel") opens: taps are switched off
//   and, inputEnableDelay (0.5 s) later, on; in a restarted run on the next frame instead.
// - A restart in place opens the HUD panel again; it has opened on the next frame, and taps
//   come back one frame after that.
// - The end of a run closes the HUD (taps off) and opens "Dead Panel" with CHECKPOINT_VALUE 10
//   and COUNTDOWN_TIME 5 for a failed adventure stage that reached a checkpoint, else
//   "Results Panel" without messages; a tutorial run opens "TutorialPopup" when it fails.
// - The game controller's out-of-levels message opens "GenericPopup"; closing it runs its
//   close action.
#include <functional>
#include <string>

#include "engine/core/AnyTable.h"
#include "engine/core/Event.h"
#include "engine/core/Handle.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/FieldVisitor.h"

namespace tilehop {

class InterimIngameGui : public engine::Component {
    ENGINE_COMPONENT(InterimIngameGui)

  public:
    static constexpr const char* kIngamePanel = "Ingame/Ingame Panel";
    static constexpr const char* kTutorialPopup = "TutorialPopup";
    static constexpr const char* kGenericPopup = "GenericPopup";
    // The screens after a run (the meta-game's results and revive panels) and the revive
    // panel's message keys.
    static constexpr const char* kResultsPanel = "Results Panel";
    static constexpr const char* kDeadPanel = "Dead Panel";
    static constexpr const char* kCheckpointValueKey = "CHECKPOINT_VALUE";
    static constexpr const char* kCountdownTimeKey = "COUNTDOWN_TIME";
    static constexpr int32_t kCheckpointValue = 10;
    static constexpr int32_t kCountdownTime = 5;

    float inputEnableDelay = 0.5f;

    // The panel open now and the messages it was opened with.
    std::string openPanel;
    engine::AnyTable panelMessages;
    // The popup shown now ("" when none), its header and message localisation keys.
    std::string openPopup;
    std::string popupHeaderKey;
    std::string popupMessageKey;
    // Raised with the identifier of every panel or popup opened.
    engine::Event<const std::string&> onOpened;

    static InterimIngameGui* Instance();

    void OpenPanel(const std::string& id, engine::AnyTable messages = {});
    void OpenPopup(const std::string& id, std::string headerKey, std::string messageKey, std::function<void()> onClose);
    // Closes the popup shown now and runs its close action.
    void ClosePopup();

    void SetEnableGameInput();
    void SetDisableGameInput();

    void OnGameEnded(bool success);
    void OnGameWillRestart();

    void Reflect(engine::FieldVisitor& v) override { v.Field("inputEnableDelay", inputEnableDelay); }

  protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

  private:
    engine::Routine EnableGameInput(bool restarted);
    engine::Routine HudOpenedNextFrame();

    std::function<void()> popupOnClose;
    bool attached = false;
    static inline engine::Handle<InterimIngameGui> instance;
};

}  // namespace tilehop
