#pragma once
// The options panel of the main menu: music on or off (the master volume), the tap indicator,
// the language and the quality preset, the credits, an exit button that removes the banner ad,
// and debug buttons shown only in debug mode. Changes go to the save's settings at once; the
// options section is written when the closing starts.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/gui/GiuPanel.h"
#include "core/model/QualityPreset.h"
#include "engine/core/Handle.h"
#include "engine/ui/ActionCall.h"
#include "meta/options/CreditsController.h"
#include "meta/options/CycleThrough.h"
#include "meta/options/CycleThroughButton.h"
#include "meta/options/OptionsItem.h"
#include "platform/localization/Localization.h"

namespace tilehop {

class OptionsControllerPanel : public GiuPanel, public engine::IActionReceiver {
    ENGINE_COMPONENT(OptionsControllerPanel)
  public:
    static constexpr const char* kPanelId = "Options Controller Panel";
    static constexpr const char* kQualityKeyPrefix = "Options.Quality.";

    engine::Handle<CreditsController> credits;
    engine::Handle<OptionsItem> musicOptionsItem;
    engine::Handle<OptionsItem> tapOptionsItem;
    engine::Handle<CycleThroughButton> languageButton;
    engine::Handle<CycleThroughButton> qualityButton;
    // Shown only in debug mode.
    std::vector<engine::Handle<engine::GameObject>> debugObjects;
    std::vector<platform::Culture> languageList;
    std::vector<QualityPreset> qualityList;

    void OnOpened(Varel::GuiManager::PanelMessages messages) override;
    void OnWillClosed(const std::string& id) override;
    void Initialize();
    void LanguageInit();
    void QualityInit();
    void OnMusicClick();
    void OnTapClick();
    void OnClickTuiChu();
    void DebugTutorialDone();
    void DebugHardwareDetection();
    void DebugResetSave();
    // The display string of a preset in the current language, upper-cased; its name when the
    // language has no text for it.
    static std::string QualityName(QualityPreset preset);

    // The cycles the last opening made (tests drive them like a click).
    std::shared_ptr<CycleThrough<platform::Culture>> languageCycle;
    std::shared_ptr<CycleThrough<QualityPreset>> qualityCycle;

    bool OnAction(std::string_view method) override;
    void Reflect(engine::FieldVisitor& v) override;

  protected:
    void Awake() override;

  private:
    engine::EventToken musicToken_{}, tapToken_{};
};

}  // namespace tilehop
