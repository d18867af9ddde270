/*
 * Pins down the JSON form of the save sections and the rules for reading it back. Sections are
 * built through their accessors, turned into text by GameSaveDatabase::Serialize and compared with
 * exact strings, so a change in member names, order or number format shows up here. The other
 * direction feeds hand-written text to Deserialize and checks which values are taken, which fall
 * back to defaults and which make the section fail. Debug mode decides between skipping a bad
 * value and refusing the section, so the skip tests set it through overlay files before each read.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "core/save/GameSaveDatabase.h"
#include "core/util/DebugMode.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"
#include "engine/io/TempDir.h"

namespace tilehop {

namespace {

// Turns a section into text. A failed Serialize is recorded as a test failure and yields an empty
// string, so the caller's comparison runs on without touching an empty optional.
template <typename Section>
std::string Json(SaveDataType type, const Section& section) {
    auto text = GameSaveDatabase::Serialize(type, section);
    EXPECT_TRUE(text.has_value());
    return text.value_or("");
}

// Reads text and casts the result to the expected class. The pointer is null both when reading
// fails and when the section is of another class, so callers assert it before use.
template <typename Section>
std::shared_ptr<Section> Parse(SaveDataType type, const std::string& text, std::string* error = nullptr) {
    return std::dynamic_pointer_cast<Section>(GameSaveDatabase::Deserialize(type, text, error));
}

// The text of an untouched level record, shared by the progress map and the daily challenge. The
// beat record starts at INT32_MAX and the last death position at -1, -1, so neither looks like a
// real zero.
const std::string kNewLevelProgress =
    R"({"finished":false,"pointsCollected":0,"tries":0,"pickedUpCoins":[],)"
    R"("lastDeathPosition":{"index":-1,"height":-1},"recordsPerLane":null,"allCoinsCollected":false,)"
    R"("percent":0.0,"recordRunNumberOfBeats":2147483647,"unlockedAndNotShown":false})";

TEST(SaveSectionJson, NewEmptySectionsHoldOnlyNulls) {
    GameSaveDatabase db;
    db.CreateEmpty();
    // Lists and records that are made on first access are written as null while nobody has asked
    // for them. Serializing must not go through those accessors, or a plain save would fill them
    // in. Plain flags such as newMusicAvailable are written with their value.
    EXPECT_EQ(Json(SaveDataType::MainMenuSaveData, *db.mainMenuSaveData),
              R"({"voiceMakerSettingsSave":null,"selectedMusic":null,"ownedMusicList":null,)"
              R"("newMusicAvailable":false,"ownedHats":null,"ownedHands":null,"ownedCharacters":null})");
    // The settings are part of the section from the start, so they appear in full instead of as
    // null.
    EXPECT_EQ(Json(SaveDataType::OptionsSaveData, *db.optionsSaveData),
              R"({"settings":{"masterVolume":1.0,"musicVolume":1.0,"soundVolume":1.0,"language":"",)"
              R"("tapIndicator":true,"qualityPreset":"High"}})");
    EXPECT_EQ(Json(SaveDataType::InGameSaveData, *db.inGameSaveData),
              R"({"player":null,"progress":null,"dailyChallenge":null,"dailyChallengeRecords":null,)"
              R"("tutorialProgress":null,"watchAds":null})");
    EXPECT_EQ(Json(SaveDataType::WorldMapSaveData, *db.worldMapSaveData), R"({"levelUnlockExtraCondition":null})");
    EXPECT_EQ(Json(SaveDataType::SignIn, *db.singInSaveData), R"({"signIn":null,"levelUnlockExtraCondition":null})");
}

TEST(SaveSectionJson, MembersMadeOnFirstAccessAndTheMapForms) {
    InGameSaveData s;
    // The calls down to WatchAds() are made for their side effect: each makes the member it asks
    // for, and the lookups with a key also add the entry.
    s.Player();
    s.GetProgressForLevel(1, 2);
    s.DailyChallenge();
    s.GetDailyChallangeRecordForDifficulty(DailyChallengeDifficulty::Easy);
    s.GetTutorialProgress(2);
    s.WatchAds();
    // The form of a map depends on its key. Level keys and integer keys give an array of Key and
    // Value pairs, while the difficulty enumeration gives an object with the names as member
    // names.
    EXPECT_EQ(Json(SaveDataType::InGameSaveData, s),
              R"({"player":{"coins":0,"tutorialCompleted":false,"selectedCharacter":"Blob",)"
              R"("lastPlayedPack":0,"lastPlayedLevel":0,"tutorialSection":0,"diamonds":0},)"
              R"("progress":[{"Key":{"levelPack":1,"levelNumber":2},"Value":)" +
                  kNewLevelProgress +
                  "}],"
                  R"("dailyChallenge":{"lastLaunchTime":0,"progress":)" +
                  kNewLevelProgress +
                  R"(,"totalTries":0,"percent":0,"winStreak":0,"lastWinTime":0,"difficulty":"Unselected",)"
                  R"("numberOfEasyCompleted":0,"numberOfMediumCompleted":0,"numberOfHardCompleted":0,)"
                  R"("isMediumDifficultyUnlocked":false,"needToShowMediumUnlockedNotification":false,)"
                  R"("isHardDifficultyUnlocked":false,"needToShowHardUnlockedNotification":false,)"
                  R"("isMediumDifficultyFreshlyUnlocked":false,"isHardDifficultyFreshlyUnlocked":false,)"
                  R"("itsANewDay":true,"collectedCoinsOnThisDay":0},)"
                  R"("dailyChallengeRecords":{"Easy":{"totalScore":0}},)"
                  R"("tutorialProgress":[{"Key":2,"Value":{"tries":0,"finished":false}}],)"
                  R"("watchAds":{"lastLaunchTime":0,"totalLaunchCount":0,"unlockMusic":"Menu001"}})");

    // Lookups add once and return the same record after.
    s.GetProgressForLevel(1, 2)->tries = 4;
    // Another level is added between the two lookups of 1, 2 to show that the growing map still
    // finds the changed record. The size of 2 then proves that the repeated lookups added nothing.
    s.GetProgressForLevel(0, 0);
    EXPECT_EQ(s.GetProgressForLevel(1, 2)->tries, 4);
    EXPECT_EQ(s.Progress().Size(), 2u);

    // Here the maps are asked for but stay empty. All three are written as {}, even the two that
    // become arrays once they hold entries, while null remains the mark of a map that was not
    // asked for.
    InGameSaveData maps;
    maps.Progress();
    maps.DailyChallengeRecords();
    maps.TutorialProgress();
    EXPECT_EQ(Json(SaveDataType::InGameSaveData, maps),
              R"({"player":null,"progress":{},"dailyChallenge":null,"dailyChallengeRecords":{},)"
              R"("tutorialProgress":{},"watchAds":null})");

    MainMenuSaveData m;
    // First access seeds this list with the None entry, just as the characters below start with
    // Blob. The track list gets no such entry: the text further down holds just the pushed one.
    ASSERT_EQ(m.OwnedHats().size(), 1u);
    EXPECT_EQ(m.OwnedHats()[0]->hatId, HatId::None);
    ASSERT_EQ(m.OwnedCharacters().size(), 1u);
    EXPECT_EQ(m.OwnedCharacters()[0]->character, CharacterId::Blob);
    m.OwnedHands();
    m.SelectedMusic();
    m.VoiceMakerSettingsSave();
    m.OwnedMusicList().push_back(std::make_shared<GameSaveData::MusicSave>(MusicType::Forest002));
    // The members come out in a fixed order, not in the order of the accesses above: the hands
    // were asked for before the music but are written after it.
    EXPECT_EQ(Json(SaveDataType::MainMenuSaveData, m),
              R"({"voiceMakerSettingsSave":{"existsVoiceType":[]},"selectedMusic":{"music":"Laboratory001"},)"
              R"("ownedMusicList":[{"type":"Forest002"}],"newMusicAvailable":false,)"
              R"("ownedHats":[{"hatId":"None"}],"ownedHands":[{"handId":"None"}],)"
              R"("ownedCharacters":[{"trial":false,"character":"Blob","hatAccesory":{"hatId":"None"},)"
              R"("handAccesory":{"handId":"None"}}]})");

    WorldMapSaveData w;
    // The lookup makes both the map and the entry, so the flag can be set directly on a new
    // section.
    w.GetProgressForLevel(0, 3)->isUnlockedExtraConditionMet = true;
    EXPECT_EQ(Json(SaveDataType::WorldMapSaveData, w),
              R"({"levelUnlockExtraCondition":[{"Key":{"levelPack":0,"levelNumber":3},)"
              R"("Value":{"isUnlockedExtraConditionMet":true}}]})");
}

TEST(SaveSectionJson, FloatsAreWidenedAndKeepAFractionPart) {
    OptionsSaveData o;
    o.Settings().masterVolume = 0.25f;
    o.Settings().musicVolume = 0.0f;
    // 0.7 has no exact float form. The nearest float, widened to double, is written as
    // 0.699999988079071, while 0.0 keeps its fraction so that it still reads as a floating-point
    // number.
    o.Settings().soundVolume = 0.7f;
    o.Settings().language = "hu";
    o.Settings().qualityPreset = QualityPreset::Low;
    const std::string text = Json(SaveDataType::OptionsSaveData, o);
    EXPECT_NE(text.find(R"("masterVolume":0.25,"musicVolume":0.0,"soundVolume":0.699999988079071,)"), std::string::npos)
        << text;
    auto back = Parse<OptionsSaveData>(SaveDataType::OptionsSaveData, text);
    ASSERT_TRUE(back);
    // Exact equality is intended: the digits written are enough to get the same float back.
    EXPECT_EQ(back->Settings().soundVolume, 0.7f);
    EXPECT_EQ(back->Settings().qualityPreset, QualityPreset::Low);
    // Writing the section again gives the same text, so repeated loading and saving does not let
    // the values drift.
    EXPECT_EQ(Json(SaveDataType::OptionsSaveData, *back), text);
}

TEST(SaveSectionJson, CoinsAreKeptByIndexAndHeightOnly) {
    GameSaveData::LevelProgressSave p;
    EXPECT_TRUE(p.pickedUpCoins.Add(GameSaveData::PositionForSave(Position(4, 1, 3))));
    // Position(4, 1, 0) differs from the first one in the layer alone, which PositionForSave
    // drops. Both become index 4, height 1, so the second Add reports a duplicate.
    EXPECT_FALSE(p.pickedUpCoins.Add(GameSaveData::PositionForSave(Position(4, 1, 0))));
    EXPECT_EQ(p.pickedUpCoins.Size(), 1u);
    // The layer comes back as 0, although the coin was added with layer 3.
    EXPECT_EQ(p.pickedUpCoins.begin()->ToPosition(), Position(4, 1, 0));

    InGameSaveData s;
    *s.GetProgressForLevel(0, 1) = p;
    // The coin set has to survive the text as well, where each coin is stored as an index and a
    // height.
    auto back = Parse<InGameSaveData>(SaveDataType::InGameSaveData, Json(SaveDataType::InGameSaveData, s));
    ASSERT_TRUE(back);
    EXPECT_TRUE(back->GetProgressForLevel(0, 1)->pickedUpCoins.Contains({4, 1}));
}

TEST(SaveSectionJson, KeyValueStoreReadsAddNoneAndWritesKeepThePlace) {
    SingInSaveData s;
    // The second argument selects reading with true and writing with false. Reading an unknown key
    // stores it without a value, which is why the repeated read still gives nullopt.
    EXPECT_EQ(s.GetProgressForLevel("verify", true, std::nullopt), std::nullopt);
    EXPECT_EQ(s.GetProgressForLevel("verify", true, std::nullopt), std::nullopt);
    EXPECT_EQ(s.GetProgressForLevel("day", false, "3"), "3");
    // The key already exists from the reads above, so the write fills it in place, and it stays
    // ahead of "day" in the text below.
    EXPECT_EQ(s.GetProgressForLevel("verify", false, "1"), "1");
    // When reading, the third argument is ignored: "x" is neither stored nor returned.
    EXPECT_EQ(s.GetProgressForLevel("verify", true, "x"), "1");
    s.GetProgressForLevel("blank", true, std::nullopt);
    EXPECT_EQ(Json(SaveDataType::SignIn, s),
              R"({"signIn":null,"levelUnlockExtraCondition":{"verify":"1","day":"3","blank":null}})");
    auto back = Parse<SingInSaveData>(SaveDataType::SignIn, Json(SaveDataType::SignIn, s));
    ASSERT_TRUE(back);
    // A key stored as null counts as present after loading too, so "later" does not replace it.
    EXPECT_EQ(back->GetProgressForLevel("blank", true, "later"), std::nullopt);
    EXPECT_EQ(back->GetProgressForLevel("day", true, std::nullopt), "3");
}

TEST(SaveSectionJson, ReadingKeepsDefaultsIgnoresUnknownKeysAndKeepsStoredShapes) {
    // The text mixes an unknown member, an empty list, a null list and incomplete records. The
    // checks below tell a member that was stored empty from one that is missing.
    auto m = Parse<MainMenuSaveData>(
        SaveDataType::MainMenuSaveData,
        R"({"extra":{"deep":[1,2]},"ownedHats":[],"ownedCharacters":[{"character":"Mia"},{"trial":true,"character":"KITT","hatAccesory":{"hatId":"Crown"}}],)"
        R"("voiceMakerSettingsSave":{"existsVoiceType":null},"newMusicAvailable":true})");
    ASSERT_TRUE(m);
    EXPECT_TRUE(m->OwnedHats().empty());    // stored empty stays empty
    EXPECT_EQ(m->OwnedHands().size(), 1u);  // missing gets the default entry
    ASSERT_EQ(m->OwnedCharacters().size(), 2u);
    const auto& mia = *m->OwnedCharacters()[0];
    EXPECT_EQ(mia.character, CharacterId::Mia);
    EXPECT_FALSE(mia.hatAccesory);  // records made only with arguments stay empty when read
    EXPECT_FALSE(mia.handAccesory);
    EXPECT_EQ(m->OwnedCharacters()[1]->hatAccesory->hatId, HatId::Crown);
    EXPECT_TRUE(m->newMusicAvailable);
    // The text stores null for the list, and the accessor turns that into a list that can be used.
    EXPECT_TRUE(m->VoiceMakerSettingsSave().existsVoiceType.has_value());
    // The text has no selected track, so the accessor supplies the default one.
    EXPECT_EQ(m->SelectedMusic().music, MusicType::Laboratory001);

    // The tutorial map is given here as an object with the text key "4", although it is written as
    // an array of pairs. Both forms must read.
    auto g = Parse<InGameSaveData>(
        SaveDataType::InGameSaveData,
        R"({"player":{"coins":12},"dailyChallenge":{"difficulty":"Hard","lastWinTime":-8585000000000000000},)"
        R"("progress":[{"Key":{"levelPack":2,"levelNumber":5},"Value":{"tries":3,"recordsPerLane":[{"Key":1,"Value":{"index":9,"height":2,"layer":1}}]}}],)"
        R"("tutorialProgress":{"4":{"tries":1}},"dailyChallengeRecords":{"Medium":{"totalScore":77}}})");
    ASSERT_TRUE(g);
    EXPECT_EQ(g->Player().coins, 12);
    // The player record names the coins alone, and its other members keep the values of a new
    // record.
    EXPECT_EQ(g->Player().selectedCharacter, CharacterId::Blob);
    EXPECT_EQ(g->DailyChallenge().difficulty, DailyChallengeDifficulty::Hard);
    // The value needs 64 bits: it is far below INT32_MIN but still inside the int64_t range, so it
    // must be read neither as a 32-bit number nor through a double.
    EXPECT_EQ(g->DailyChallenge().lastWinTime, -8585000000000000000LL);
    EXPECT_TRUE(g->DailyChallenge().itsANewDay);
    const auto& lp = *g->GetProgressForLevel(2, 5);
    EXPECT_EQ(lp.tries, 3);
    // The stored record has no such member, so the start value INT32_MAX remains instead of
    // becoming 0.
    EXPECT_EQ(lp.recordRunNumberOfBeats, INT32_MAX);
    EXPECT_EQ(lp.lastDeathPosition, GameSaveData::PositionForSave(-1, -1));
    ASSERT_TRUE(lp.recordsPerLane.has_value());
    // Lane records keep all three parts of a position, layer included, unlike the coins and the
    // death position.
    EXPECT_EQ(*lp.recordsPerLane->Find(1), Position(9, 2, 1));
    EXPECT_EQ(g->GetTutorialProgress(4)->tries, 1);
    EXPECT_EQ(g->GetDailyChallangeRecordForDifficulty(DailyChallengeDifficulty::Medium)->totalScore, 77);
    // Still one entry, so the lookup of 2, 5 above found the stored record. A key that read
    // wrongly would have made that lookup add a second, empty one.
    EXPECT_EQ(g->Progress().Size(), 1u);
    const std::string text = Json(SaveDataType::InGameSaveData, *g);
    EXPECT_NE(text.find(R"("recordsPerLane":[{"Key":1,"Value":{"index":9,"height":2,"layer":1}}])"), std::string::npos);
    // The map that was read as an object is written back as an array of pairs, so an older form
    // changes over with the next save.
    EXPECT_NE(text.find(R"("tutorialProgress":[{"Key":4,"Value":{"tries":1,"finished":false}}])"), std::string::npos);
}

TEST(SaveSectionJson, OnlyTextThatIsNoSectionObjectFailsAsAWhole) {
    // The first five rows fail because of their text: empty, cut off, or valid JSON that is not an
    // object. The last has a usable object but a type number that no section has.
    struct Case {
        SaveDataType type;
        const char* text;
    } cases[] = {
        {SaveDataType::InGameSaveData, ""},         {SaveDataType::InGameSaveData, "{"},
        {SaveDataType::InGameSaveData, "null"},     {SaveDataType::InGameSaveData, "[]"},
        {SaveDataType::InGameSaveData, "\"text\""}, {static_cast<SaveDataType>(7), "{}"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(GameSaveDatabase::Deserialize(c.type, c.text, &error)) << c.text;
        // A failure has to explain itself, as callers have nothing but this text to report.
        EXPECT_FALSE(error.empty()) << c.text;
    }
    // The section's class has to match the type it is written as; a mismatch gives no text at all
    // instead of a file that the type could not read back.
    EXPECT_FALSE(GameSaveDatabase::Serialize(SaveDataType::SignIn, InGameSaveData{}).has_value());
    EXPECT_FALSE(GameSaveDatabase::Serialize(static_cast<SaveDataType>(-1), InGameSaveData{}).has_value());
}

// A value of a wrong type or a name this build does not know (a file of a newer build) is
// skipped with a warning that names it; everything else of the section is kept. Outside
// debug mode, that is; in debug mode such a section does not read.
class SaveSectionSkipTest : public ::testing::Test {
  protected:
    void SetUp() override { SetDebug(false); }
    void TearDown() override {
        engine::Resources::SetOverlayRoots({});
        Varel::DebugMode::ResetForTests();
    }
    // Both mode files and the overlay root are put in place before the reset, so that the mode is
    // then taken from them. The log level is set as well, because the last check of the test looks
    // for logged warnings. An ASSERT that fails in here leaves this helper, not the test that
    // called it.
    void SetDebug(bool on) {
        ASSERT_TRUE(engine::FileSystem::WriteAllText(overlay / "debugMode.txt", on ? "1" : "0"));
        ASSERT_TRUE(engine::FileSystem::WriteAllText(overlay / "logMode.txt", "4"));
        engine::Resources::SetOverlayRoots({overlay.Path()});
        Varel::DebugMode::ResetForTests();
    }
    testutil::TempDir overlay;
    engine::LogCapture log;
};

TEST_F(SaveSectionSkipTest, AValueThatDoesNotReadIsSkippedAndTheRestKept) {
    using S = GameSaveData;
    // One row gives a text, the start of a warning it must cause, and a check of what was kept.
    // When a row holds several bad values, the warning has to be the one that the debug mode error
    // names too.
    struct Case {
        SaveDataType type;
        std::string text;
        std::string warning;  // the start of one of the warnings
        std::function<void(GameSaveData&)> check;
    };
    // The casts are to references, so a section of the wrong class throws and fails the test
    // instead of handing on a null pointer.
    auto inGame = [](GameSaveData& s) -> InGameSaveData& { return dynamic_cast<InGameSaveData&>(s); };
    auto mainMenu = [](GameSaveData& s) -> MainMenuSaveData& { return dynamic_cast<MainMenuSaveData&>(s); };
    const std::vector<Case> cases = {
        {SaveDataType::InGameSaveData, R"({"player":{"coins":"many","diamonds":4}})", "player.coins: a number",
         [&](GameSaveData& s) {
             // The unreadable amount leaves the default of 0, and its neighbour in the same record
             // is still read. The next row does the same with 3000000000, which is above INT32_MAX
             // (2147483647) and is skipped, not clamped.
             EXPECT_EQ(inGame(s).Player().coins, 0);
             EXPECT_EQ(inGame(s).Player().diamonds, 4);
         }},
        {SaveDataType::InGameSaveData, R"({"player":{"coins":3000000000,"tutorialSection":2}})",
         "player.coins: the number 3000000000 is out of range",
         [&](GameSaveData& s) { EXPECT_EQ(inGame(s).Player().tutorialSection, 2); }},
        {SaveDataType::InGameSaveData, R"({"player":{"coins":null,"selectedCharacter":"RoboCat","diamonds":1}})",
         "player.coins",
         [&](GameSaveData& s) {
             // Two members of one record fail here, a null where a number belongs and an unknown
             // name. Each is skipped on its own, and the member after them still arrives.
             EXPECT_EQ(inGame(s).Player().selectedCharacter, CharacterId::Blob);
             EXPECT_EQ(inGame(s).Player().diamonds, 1);
         }},
        {SaveDataType::InGameSaveData,
         R"({"progress":[{"Value":{}},{"Key":{"levelPack":1,"levelNumber":2},"Value":{"finished":true}},)"
         R"({"Key":{"levelPack":"one","levelNumber":3},"Value":{"finished":true}}]})",
         "progress[0]: a map entry has no \"Key\"",
         [&](GameSaveData& s) {
             // Of the three entries, the first has no key and the last has a text as its pack
             // number. An entry without a readable key is dropped with its value. The size is
             // checked before the lookup, since a lookup would add a missing record and hide the
             // loss.
             ASSERT_EQ(inGame(s).Progress().Size(), 1u);
             EXPECT_TRUE(inGame(s).GetProgressForLevel(1, 2)->finished);
         }},
        {SaveDataType::InGameSaveData, R"({"progress":{"x":{}},"player":{"coins":9}})", "progress.x:",
         [&](GameSaveData& s) {
             // A level key has two numbers, so the name "x" cannot stand for one. The map ends up
             // empty, and the player after it is read as usual.
             EXPECT_TRUE(inGame(s).Progress().Empty());
             EXPECT_EQ(inGame(s).Player().coins, 9);
         }},
        {SaveDataType::InGameSaveData, R"({"dailyChallengeRecords":{"Extreme":{},"Easy":{"totalScore":5}}})",
         "dailyChallengeRecords.Extreme: unknown value name",
         [&](GameSaveData& s) {
             EXPECT_EQ(inGame(s).DailyChallengeRecords().Size(), 1u);
             EXPECT_EQ(inGame(s).GetDailyChallangeRecordForDifficulty(DailyChallengeDifficulty::Easy)->totalScore, 5);
         }},
        // Keys of an enumeration are kept by name only, in either form of the map.
        {SaveDataType::InGameSaveData,
         R"({"dailyChallengeRecords":[{"Key":7,"Value":{"totalScore":1}},{"Key":"Easy","Value":{"totalScore":5}}]})",
         "dailyChallengeRecords[0]: unknown key 7",
         [&](GameSaveData& s) {
             EXPECT_EQ(inGame(s).DailyChallengeRecords().Size(), 1u);
             EXPECT_EQ(inGame(s).GetDailyChallangeRecordForDifficulty(DailyChallengeDifficulty::Easy)->totalScore, 5);
         }},
        {SaveDataType::InGameSaveData, R"({"tutorialProgress":{"2x":{},"3":{"tries":2}}})",
         "tutorialProgress.2x: \"2x\" is not an integer key",
         [&](GameSaveData& s) { EXPECT_EQ(inGame(s).GetTutorialProgress(3)->tries, 2); }},
        {SaveDataType::InGameSaveData,
         R"({"progress":[{"Key":{"levelPack":0,"levelNumber":1},"Value":{"tries":3,)"
         R"("pickedUpCoins":[{"index":"x","height":1},{"index":3,"height":1}],"lastDeathPosition":{"index":5,"height":"h"}}}]})",
         "progress[0].Value.pickedUpCoins[0]: index:",
         [&](GameSaveData& s) {
             // Skipping works at the innermost level that can be left out: one bad coin costs that
             // coin, not the set or the level. The death position has a readable index of 5 but a
             // bad height, and must not become 5, -1.
             const auto& p = *inGame(s).GetProgressForLevel(0, 1);
             EXPECT_EQ(p.tries, 3);
             EXPECT_EQ(p.pickedUpCoins.Size(), 1u);
             EXPECT_TRUE(p.pickedUpCoins.Contains({3, 1}));
             EXPECT_EQ(p.lastDeathPosition, S::PositionForSave(-1, -1)) << "a position reads whole or not at all";
         }},
        {SaveDataType::OptionsSaveData, R"({"settings":{"tapIndicator":1,"language":"hu"}})",
         "settings.tapIndicator: true or false",
         [](GameSaveData& s) {
             // The number 1 is not taken as true. The value alone would not show this, because the
             // default is true as well; the expected warning does.
             auto& o = dynamic_cast<OptionsSaveData&>(s);
             EXPECT_TRUE(o.Settings().tapIndicator);
             EXPECT_EQ(o.Settings().language, "hu");
         }},
        {SaveDataType::MainMenuSaveData, R"({"ownedHats":{"hatId":"None"},"newMusicAvailable":true})",
         "ownedHats: an array was expected",
         [&](GameSaveData& s) {
             // An object in place of the array counts as a missing member, so first access seeds
             // the None entry. A stored empty array, by contrast, stays empty.
             EXPECT_EQ(mainMenu(s).OwnedHats().size(), 1u) << "the member is made as when it is missing";
             EXPECT_TRUE(mainMenu(s).newMusicAvailable);
         }},
        // An owned entry whose id this build does not know is left out whole, not kept as none;
        // an unknown hat only costs the character its hat.
        {SaveDataType::MainMenuSaveData,
         R"({"ownedCharacters":[{"trial":false,"character":"RoboCat"},{"character":"Mia","hatAccesory":{"hatId":"Halo9"}}],)"
         R"("ownedMusicList":[{"type":"Space999"},{"type":"Forest002"}],"voiceMakerSettingsSave":{"existsVoiceType":["Laugh","Jump002",7,40]}})",
         "ownedCharacters[0]: character: unknown value name \"RoboCat\"",
         [&](GameSaveData& s) {
             // The voice list shows how names and numbers mix: "Laugh" and 40 are dropped,
             // "Jump002" is read by name and 7 is read as Jump001. The order of the remaining
             // entries is kept.
             auto& m = mainMenu(s);
             ASSERT_EQ(m.OwnedCharacters().size(), 1u);
             EXPECT_EQ(m.OwnedCharacters()[0]->character, CharacterId::Mia);
             EXPECT_FALSE(m.OwnedCharacters()[0]->hatAccesory);
             ASSERT_EQ(m.OwnedMusicList().size(), 1u);
             EXPECT_EQ(m.OwnedMusicList()[0]->type, MusicType::Forest002);
             // A number that names no voice is dropped as well: only known voices name files.
             EXPECT_EQ(*m.VoiceMakerSettingsSave().existsVoiceType,
                       (std::vector<VoiceType>{VoiceType::Jump002, VoiceType::Jump001}));
         }},
        {SaveDataType::SignIn, R"({"levelUnlockExtraCondition":{"k":5,"j":"x"},"signIn":{"signNumber":4}})",
         "levelUnlockExtraCondition.k: a text was expected",
         [](GameSaveData& s) {
             // The number under "k" is dropped together with its key. The size comes first here
             // too, because a read of a missing key would add it.
             auto& g = dynamic_cast<SingInSaveData&>(s);
             EXPECT_EQ(g.LevelUnlockExtraCondition().Size(), 1u);
             EXPECT_EQ(g.GetProgressForLevel("j", true, std::nullopt), "x");
             EXPECT_EQ(g.SignIn().signNumber, 4);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The previous round ended with debug mode on, in which the text would not read at all, so
        // it is switched off again for each row.
        SetDebug(false);
        std::string error;
        std::vector<std::string> warnings;
        auto section = GameSaveDatabase::Deserialize(c.type, c.text, &error, &warnings);
        ASSERT_TRUE(section) << error;
        // A row may cause several warnings, so one match is enough. rfind with position 0 tests
        // for the start of the text, which leaves the rest of the wording free.
        EXPECT_TRUE(std::any_of(warnings.begin(), warnings.end(), [&](const std::string& w) {
            return w.rfind(c.warning, 0) == 0;
        })) << ::testing::PrintToString(warnings);
        // The check runs before the section is written, so members that its accessors make are
        // part of the text that is read again below.
        c.check(*section);
        // What is written back reads without a warning.
        const auto text = GameSaveDatabase::Serialize(c.type, *section);
        ASSERT_TRUE(text);
        // A separate list, so that the warnings of the first read do not count against the second
        // one.
        std::vector<std::string> again;
        EXPECT_TRUE(GameSaveDatabase::Deserialize(c.type, *text, &error, &again));
        EXPECT_TRUE(again.empty());

        // The same text must now fail as a whole, and the error has to contain the warning that
        // was given before.
        SetDebug(true);
        EXPECT_FALSE(GameSaveDatabase::Deserialize(c.type, c.text, &error));
        EXPECT_NE(error.find(c.warning), std::string::npos) << error;
    }
    // Without a list to take them the warnings are logged.
    SetDebug(false);
    // The rounds above may have logged as well, so the log is emptied to make sure the match comes
    // from the next call.
    log.Clear();
    EXPECT_TRUE(GameSaveDatabase::Deserialize(SaveDataType::InGameSaveData, R"({"player":{"coins":"many"}})"));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "Save section InGameSaveData: skipped player.coins"));
}

TEST(SaveSectionJson, IndexerStoresOnlyTheTypesOwnClass) {
    GameSaveDatabase db;
    // The object's class does not fit the type, so it is not stored and the slot stays empty. The
    // same class under its own type is accepted below.
    db.Set(SaveDataType::SignIn, std::make_shared<InGameSaveData>());
    EXPECT_FALSE(db.singInSaveData);
    db.Set(SaveDataType::InGameSaveData, std::make_shared<InGameSaveData>());
    EXPECT_TRUE(db.Get(SaveDataType::InGameSaveData));
    // A type number without a section gives a null result, so callers can test it like an empty
    // slot.
    EXPECT_FALSE(db.Get(static_cast<SaveDataType>(5)));
}

}  // namespace

}  // namespace tilehop
