#pragma once
namespace tilehop {

// The keys of the payload table handed from a scene to the next one (SceneLoader::LoadLevel)
// and the types of their values. A receiver reads a key with AnyTable::Get<T>, which gives
// nullptr when the key is absent or holds another type.
//
//   kStageData           StageData            adventure stage to play
//   kTutorialData        TutorialData         tutorial run
//   kDailyChallenge      DailyChallengeData   daily-challenge run
//   kEndlessData         EndlessData          endless run
//   kLevelEditorTestData LevelEditorTestData  test play, and the return to the editor
//   kRestarted           bool (true)          only its presence counts
//   kPersistentLevel     engine::Handle<Level>  the built level kept across a restart
//   kCheckpointData      PlayStats            snapshot of the last checkpoint
//   kFirstScreenOfMenu   std::string          identifier of the panel the menu opens on
//   kMessageToPanel      the panel messages dictionary for that panel
//
// The main-menu panel manager's FIRST_SCREEN_OF_MENU and MESSAGE_TO_PANEL are these texts.
struct PayloadKeys {
    static constexpr const char* kStageData = "stageData";
    static constexpr const char* kTutorialData = "tutorialData";
    static constexpr const char* kDailyChallenge = "dailyChallenge";
    static constexpr const char* kEndlessData = "endlessData";
    static constexpr const char* kLevelEditorTestData = "LevelEditorTestData";
    static constexpr const char* kRestarted = "restarted";
    static constexpr const char* kPersistentLevel = "persistentLevel";
    static constexpr const char* kCheckpointData = "checkpointData";
    static constexpr const char* kFirstScreenOfMenu = "FIRST_SCREEN_OF_MENU";
    static constexpr const char* kMessageToPanel = "MESSAGE_TO_PANEL";
};

}  // namespace tilehop
