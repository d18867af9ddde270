#pragma once
// The analytics event identifiers the game sends, exactly as written (the comma of
// "NumberOfEntrants,Times" included). The calling screens tell when each is sent.
#include <array>
#include <string_view>

namespace tilehop {

namespace AnalyticsEvents {

inline constexpr std::array<std::string_view, 40> kAll = {
    "FirstLoad",
    "EnterTheMainInterfaceFristTime",
    "FirstClickAdventureMode",
    "EnterAdventureModePanel",
    "EnterDailyChallengePanel",
    "EnterMusicPanel",
    "EnterVoiceMakerPanel",
    "LevelPopulationDistribution",
    "FirstClickOnExplanation",
    "NumberOfEntrants,Times",
    "StartToExplain",
    "ExplanationIsTheFirstGuide",
    "ConfirmToStartBoot1",
    "ConfirmToStartBoot2",
    "ConfirmToStartBoot3",
    "ConfirmToStartBoot4",
    "RestartBootstrapOne",
    "RestartBootstrapTwo",
    "RestartBootstrapThree",
    "RestartBootstrapFour",
    "IncompleteFirstBoot",
    "IncompleteBootTwo",
    "IncompleteBootThree",
    "IncompleteBootFour",
    "ClickTheBootBackButton",
    "ReachCheckpoint1",
    "ReachCheckpoint2",
    "ReachCheckpoint3",
    "CompleteBootstrap1",
    "ReachTheBootEnd",
    "FinishLevel",
    "LevelProgress",
    "NumberOfResurrectionsPerLevel",
    "UnlockCharacter",
    "UnlockHat",
    "UnlockHand",
    "ClickAd",
    "AdComplete",
    "WatchAd",
    "WatchAdSuccess",
};

// Whether id is one of kAll.
constexpr bool IsKnown(std::string_view id) {
    for (std::string_view known : kAll) {
        if (known == id) return true;
    }
    return false;
}

}  // namespace AnalyticsEvents

}  // namespace tilehop
