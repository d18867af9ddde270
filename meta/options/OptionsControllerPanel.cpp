/*
 * Connects the switches and cycle buttons of the options with the save, the localization and the
 * quality manager. Opening runs Initialize, which loads the shown state from these, and then
 * subscribes to the two switches; closing drops the subscriptions. A switch flips itself first and
 * then calls back here, where its new state is read and stored. Choosing a language also rebuilds
 * the quality button, because the preset names are localized. Actions that arrive by name enter
 * through OnAction.
 */
#include "meta/options/OptionsControllerPanel.h"

#include "core/gui/GuiCamera.h"
#include "core/gui/GuiText.h"
#include "core/save/SaveManager.h"
#include "core/util/DebugMode.h"
#include "core/util/Logger.h"
#include "engine/math/Color.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "meta/ads/ChuShiHua.h"
#include "visuals/quality/QualityManager.h"

namespace tilehop {

namespace {

constexpr const char* kYellow = "FFFF00";
constexpr const char* kMagenta = "FF00FF";

}  // namespace

void OptionsControllerPanel::Reflect(engine::FieldVisitor& v) {
    GiuPanel::Reflect(v);
    v.Field("credits", credits);
    v.Field("musicOptionsItem", musicOptionsItem);
    v.Field("tapOptionsItem", tapOptionsItem);
    v.Field("languageButton", languageButton);
    v.Field("qualityButton", qualityButton);
    v.Field("debugObjects", debugObjects);
}

void OptionsControllerPanel::Awake() {
    GiuPanel::Awake();
    if (auto* camera = Varel::GuiManager::GuiCamera::Instance()) audioListenerCamera = camera->gameObject();
    // Registered here and not in OnOpened, so that repeated openings do not pile up listeners that
    // would each write the save.
    onPreWillClosedAction.AddListener([] {
        if (SaveManager* save = SaveManager::Instance()) save->Save(SaveDataType::OptionsSaveData, false);
    });
}

void OptionsControllerPanel::OnOpened(Varel::GuiManager::PanelMessages messages) {
    GiuPanel::OnOpened(messages);
    const bool debug = Varel::DebugMode::IsDebug();
    // The objects are switched in both directions, so a panel opened after debug mode was turned
    // off hides them again.
    for (const auto& object : debugObjects)
        if (engine::GameObject* o = object.Get()) o->SetActive(debug);
    Initialize();
    const engine::Handle<OptionsControllerPanel> self(this);
    if (OptionsItem* music = musicOptionsItem.Get()) {
        // Removing the token of an earlier opening first keeps one subscription per switch.
        // Without it, opening twice with no closing between would run the handler twice per click.
        music->onClickAction.Remove(musicToken_);
        musicToken_ = music->onClickAction.Add([self] {
            if (OptionsControllerPanel* panel = self.Get()) panel->OnMusicClick();
        });
    }
    if (OptionsItem* tap = tapOptionsItem.Get()) {
        tap->onClickAction.Remove(tapToken_);
        tapToken_ = tap->onClickAction.Add([self] {
            if (OptionsControllerPanel* panel = self.Get()) panel->OnTapClick();
        });
    }
}

void OptionsControllerPanel::OnWillClosed(const std::string& id) {
    GiuPanel::OnWillClosed(id);
    if (OptionsItem* music = musicOptionsItem.Get()) music->onClickAction.Remove(musicToken_);
    if (OptionsItem* tap = tapOptionsItem.Get()) tap->onClickAction.Remove(tapToken_);
    // The tokens are emptied because they no longer stand for a subscription; the next OnOpened
    // passes them to Remove again before it adds new ones.
    musicToken_ = {};
    tapToken_ = {};
}

// Brings every control in line with the stored settings. It runs on opening and again after
// DebugHardwareDetection. OptionsItem::Initialize does not fire onClickAction, so loading a state
// here does not write it back to the save.
void OptionsControllerPanel::Initialize() {
    if (CreditsController* c = credits.Get()) c->ScrollInitializer();
    SaveManager* save = SaveManager::Instance();
    // Any volume above zero counts as on: a stored 0.4 shows the switch as on, and switching it
    // off and on again stores 1.0. Without a save both switches show off.
    if (OptionsItem* music = musicOptionsItem.Get()) music->Initialize(save != nullptr && save->MasterVolume() > 0.0f);
    if (OptionsItem* tap = tapOptionsItem.Get()) tap->Initialize(save != nullptr && save->TapIndicator());
    LanguageInit();
    QualityInit();
}

// Applies the saved language, then builds the button that cycles through the offered ones. The
// language is applied even when the panel has no language button.
void OptionsControllerPanel::LanguageInit() {
    platform::Localization& localization = platform::Localization::Shared();
    languageList = localization.SupportedLanguages();
    SaveManager* save = SaveManager::Instance();
    const std::string saved = save != nullptr ? save->GetLanguageCode(platform::Localization::kDefaultLanguage)
                                              : std::string(platform::Localization::kDefaultLanguage);
    // A code that is no longer offered shows and applies the default language.
    localization.SetLanguageOrDefault(saved);
    // Read back after the language was applied instead of using the saved code, since the two
    // differ when the saved language was replaced by the default.
    const std::string current = localization.CurrentLanguage();
    // Index 0 stays selected when no entry matches the current code.
    size_t selectedIndex = 0;
    for (size_t i = 0; i < languageList.size(); ++i)
        if (languageList[i].languageCode == current) selectedIndex = i;
    // Built in the order of languageList, so one index serves the cultures and their names alike.
    std::vector<std::string> names;
    names.reserve(languageList.size());
    for (const platform::Culture& culture : languageList) names.push_back(culture.nativeName);
    CycleThroughButton* button = languageButton.Get();
    if (button == nullptr) return;
    if (engine::Text* text = button->dynamicText.Get()) text->SetText(languageList[selectedIndex].nativeName);
    // The callback holds a handle and not the raw pointer. If the panel is gone, the language is
    // still set and stored, and just the refresh of the quality button is skipped.
    const engine::Handle<OptionsControllerPanel> self(this);
    languageCycle = button->Initialize<platform::Culture>(
        languageList, names, selectedIndex, [self](const platform::Culture& culture) {
            Logger::Log("SET LANGUAGE TO " + culture.englishName, kYellow);
            // The language has to change before QualityInit runs, because QualityInit looks up the
            // preset names in the language that is current at that moment.
            platform::Localization::Shared().SetLanguage(culture.languageCode);
            if (SaveManager* s = SaveManager::Instance()) s->ChangeLanguage(culture.languageCode);
            if (OptionsControllerPanel* panel = self.Get()) panel->QualityInit();
        });
}

std::string OptionsControllerPanel::QualityName(QualityPreset preset) {
    const std::string name(ToName(preset));
    const std::string key = kQualityKeyPrefix + name;
    const std::string text = GuiText::Localized(key);
    // A lookup that gives back the key itself means there is no text. For a preset named "High"
    // the key is "Options.Quality.High"; if that comes back, "High" is shown as it stands,
    // otherwise the found text in upper case.
    return text == key ? name : GuiText::Upper(text);
}

// Rebuilds the preset list, the names and the cycle from scratch, so it can be called again after
// a language change without leaving old entries behind.
void OptionsControllerPanel::QualityInit() {
    qualityList.clear();
    for (const auto& entry : kQualityPresetNames) qualityList.push_back(entry.value);
    std::vector<std::string> names;
    for (QualityPreset preset : qualityList) names.push_back(QualityName(preset));
    QualityManager* quality = QualityManager::Instance();
    // Without a quality manager the button shows High, and nothing is applied.
    const QualityPreset current = quality != nullptr ? quality->GetQuality().preset : QualityPreset::High;
    size_t selectedIndex = 0;
    for (size_t i = 0; i < qualityList.size(); ++i)
        if (qualityList[i] == current) selectedIndex = i;
    CycleThroughButton* button = qualityButton.Get();
    if (button != nullptr)
        if (engine::Text* text = button->dynamicText.Get()) text->SetText(names[selectedIndex]);
    // The current preset is applied before the check for the button, so a panel without a quality
    // button applies it too.
    if (quality != nullptr) quality->SetQuality(current);
    if (button == nullptr) return;
    qualityCycle = button->Initialize<QualityPreset>(qualityList, names, selectedIndex, [](const QualityPreset& value) {
        Logger::Log("SET QUALITY TO " + std::string(ToName(value)), kYellow);
        if (QualityManager* manager = QualityManager::Instance()) manager->SetQuality(value);
    });
}

void OptionsControllerPanel::OnMusicClick() {
    OptionsItem* music = musicOptionsItem.Get();
    SaveManager* save = SaveManager::Instance();
    // OptionsItem::OnClick flips the state before it calls the listeners, so IsOn already gives
    // the new state here. A missing item counts as off.
    const bool on = music != nullptr && music->IsOn();
    if (on) {
        Logger::Log("Set Master Volume to ON", engine::Color::Green());
    } else {
        Logger::Log("Set Master Volume to OFF", engine::Color::Red());
    }
    if (save != nullptr) save->SetMasterVolume(on ? 1.0f : 0.0f);
}

void OptionsControllerPanel::OnTapClick() {
    OptionsItem* tap = tapOptionsItem.Get();
    SaveManager* save = SaveManager::Instance();
    const bool on = tap != nullptr && tap->IsOn();
    if (on) {
        Logger::Log("Set Tap Indicator to ON", engine::Color::Green());
    } else {
        Logger::Log("Set Tap Indicator to OFF", engine::Color::Red());
    }
    if (save != nullptr) save->SetTapIndicator(on);
}

void OptionsControllerPanel::OnClickTuiChu() {
    if (ChuShiHua* ads = ChuShiHua::Instance()) ads->removeBannerAd();
}

void OptionsControllerPanel::DebugTutorialDone() {
    // Checked here as well as through the hidden buttons, since OnAction can reach the method by
    // name whether or not its button is visible.
    if (!Varel::DebugMode::IsDebug()) return;
    Logger::Log("DEBUG TUTORIAL DONE", kMagenta);
    SaveManager* save = SaveManager::Instance();
    if (save == nullptr) return;
    save->RegisterTutorialCompleted();
    // Pack 0, level 0 is marked as fully played; percent is a fraction, so 1.0 stands for 100%.
    if (auto progress = save->GetLevelProgress(0, 0)) {
        progress->finished = true;
        progress->percent = 1.0f;
    }
    // The records changed live in the in-game section: written at once with the options.
    save->Save(SaveDataType::OptionsSaveData, false);
    save->Save(SaveDataType::InGameSaveData, false);
}

void OptionsControllerPanel::DebugHardwareDetection() {
    if (!Varel::DebugMode::IsDebug()) return;
    Logger::Log("DEBUG Hardware Detection", kMagenta);
    // No measuring takes place: highPreset is applied directly, and Initialize then makes the
    // quality button show it.
    if (QualityManager* quality = QualityManager::Instance()) quality->SetQuality(quality->highPreset);
    Initialize();
}

void OptionsControllerPanel::DebugResetSave() {
    if (!Varel::DebugMode::IsDebug()) return;
    Logger::Log("DEBUG Reset Save", kMagenta);
    if (SaveManager* save = SaveManager::Instance()) save->ResetSave();
    engine::World& world = gameObject()->world();
    // Loading the active scene again by name rebuilds its objects, which may still hold values
    // read before the reset.
    world.LoadScene(world.ActiveScene().name);
}

// Maps the method name of a button action to the call. The result tells whether the name is known,
// not whether something happened: a debug action outside debug mode still returns true.
bool OptionsControllerPanel::OnAction(std::string_view method) {
    if (method == "OnClickTuiChu") {
        OnClickTuiChu();
    } else if (method == "DebugTutorialDone") {
        DebugTutorialDone();
    } else if (method == "DebugHardwareDetection") {
        DebugHardwareDetection();
    } else if (method == "DebugResetSave") {
        DebugResetSave();
    } else {
        return false;
    }
    return true;
}

}  // namespace tilehop
