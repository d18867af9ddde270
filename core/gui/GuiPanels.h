/*
 * Compile-time tables that let code name a panel or popup by constant instead of a typed string. A
 * value is handed to the panel manager, which puts its template folder in front and uses the plain
 * value as the key of its maps. Each struct also repeats its constants in an array, All, for code
 * that needs to walk through them.
 */
#pragma once
// The identifiers of every panel and popup: each is the resource path of its template
// (below the panel manager's template folder).
#include <array>
#include <string_view>

namespace tilehop::Varel::GuiManager {

// Panels and popups are kept apart because the manager demands a different root component for
// each: a panel's value given to OpenPopup finds no GuiPopupData and is refused with a logged
// error.
struct GuiPanels {
    // The values are matched as exact text, including case, spaces and unusual spellings, so
    // change one only together with its template. Being plain character pointers, two constants
    // compared with == compare addresses; turn one into a string or string_view first.
    static constexpr const char* authenticationpanel = "AuthenticationPanel";
    static constexpr const char* character_customization_controller_panel = "Character Customization Controller Panel";
    static constexpr const char* character_selection_controller_panel = "Character Selection Controller Panel";
    static constexpr const char* daily_challenge_controller_panel = "Daily Challenge Controller Panel";
    static constexpr const char* dead_panel = "Dead Panel";
    static constexpr const char* guazai = "guazai";
    static constexpr const char* lucky_draw = "Lucky draw";
    static constexpr const char* main_menu_controller_panel = "Main Menu Controller Panel";
    static constexpr const char* musicselectpanel = "MusicSelectPanel";
    static constexpr const char* options_controller_panel = "Options Controller Panel";
    static constexpr const char* results_panel = "Results Panel";
    static constexpr const char* shop_controller_panel = "Shop Controller Panel";
    static constexpr const char* sing_in = "Sing In";
    static constexpr const char* voicemaker_panel = "Voicemaker Panel";
    static constexpr const char* worldmappanel = "WorldMapPanel";
    // A slash leads into a subfolder: this one loads Gui/Ingame/Ingame Panel.
    static constexpr const char* ingame_ingame_panel = "Ingame/Ingame Panel";
    // The folder here is written with a space, unlike the LevelEditor folder of the popups; the
    // two are different paths.
    static constexpr const char* level_editor_level_editor_controller_panel =
        "Level Editor/Level Editor Controller Panel";
    static constexpr const char* level_selection_level_selection_controller_panel =
        "Level Selection/Level Selection Controller Panel";

    // The size is written out, so a new constant needs a line here and a higher count. Too many
    // entries fail to compile, but too few compile and leave empty views at the end.
    static constexpr std::array<std::string_view, 18> All = {
        authenticationpanel,
        character_customization_controller_panel,
        character_selection_controller_panel,
        daily_challenge_controller_panel,
        dead_panel,
        guazai,
        lucky_draw,
        main_menu_controller_panel,
        musicselectpanel,
        options_controller_panel,
        results_panel,
        shop_controller_panel,
        sing_in,
        voicemaker_panel,
        worldmappanel,
        ingame_ingame_panel,
        level_editor_level_editor_controller_panel,
        level_selection_level_selection_controller_panel,
    };
};

struct GuiPopups {
    static constexpr const char* accessoryinformationpopup = "AccessoryInformationPopup";
    static constexpr const char* adphysicalpopup = "ADPhysicalPopup";
    static constexpr const char* characterinformationpopup = "CharacterInformationPopup";
    static constexpr const char* genericpopup = "GenericPopup";
    static constexpr const char* messagepopup = "MessagePopup";
    static constexpr const char* raffleadsdoubledpopup = "RaffleAdsDoubledPopup";
    static constexpr const char* trialcharacterpopup = "TrialCharacterPopup";
    static constexpr const char* tutorialpopup = "TutorialPopup";
    static constexpr const char* waitpopup = "WaitPopup";
    static constexpr const char* watchadreward = "WatchAdReward";
    static constexpr const char* leveleditor_editkeyspopup = "LevelEditor/EditKeysPopup";
    static constexpr const char* leveleditor_enter_name_popup = "LevelEditor/Enter Name Popup";
    static constexpr const char* leveleditor_openfilepopup = "LevelEditor/OpenFilePopup";
    static constexpr const char* leveleditor_openfilepopuponnewcanvas = "LevelEditor/OpenFilePopupOnNewCanvas";
    static constexpr const char* leveleditor_press_button_popup = "LevelEditor/Press Button Popup";
    static constexpr const char* leveleditor_recoverpopup = "LevelEditor/RecoverPopup";
    static constexpr const char* leveleditor_sure_popup = "LevelEditor/Sure Popup";

    // Kept by hand like the panel list and in the order of the constants above; the count must
    // grow with it.
    static constexpr std::array<std::string_view, 17> All = {
        accessoryinformationpopup,
        adphysicalpopup,
        characterinformationpopup,
        genericpopup,
        messagepopup,
        raffleadsdoubledpopup,
        trialcharacterpopup,
        tutorialpopup,
        waitpopup,
        watchadreward,
        leveleditor_editkeyspopup,
        leveleditor_enter_name_popup,
        leveleditor_openfilepopup,
        leveleditor_openfilepopuponnewcanvas,
        leveleditor_press_button_popup,
        leveleditor_recoverpopup,
        leveleditor_sure_popup,
    };
};

}  // namespace tilehop::Varel::GuiManager
