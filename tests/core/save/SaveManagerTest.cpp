/*
 * Drives the save manager through its public calls on a temporary save folder and checks the
 * getters, raised events, log texts and written files. Setters change the live sections at once,
 * while the disk is reached through Save() or through calls that write by themselves, such as
 * SetExistsVoiceMakers() and ResetAllProgress(). Persistence is proved by calling Restart(), which
 * replaces the world, and then asking Manager() for the new instance. References taken before a
 * restart belong to the destroyed world, so tests fetch the manager again afterwards. Several
 * tests depend on the order of their steps, because later expectations build on earlier totals.
 */
#include <climits>
#include <cstdint>
#include <functional>

#include "tests/core/save/SaveManagerTestFixture.h"

namespace tilehop {

namespace {

using SaveManagerTest = SaveManagerFixture;

TEST_F(SaveManagerTest, NewSaveStartsAtTheFirstStageWithBlobAndIsKeptAcrossScenes) {
    SaveManager& m = Manager();
    EXPECT_TRUE(m.IsLoaded());
    EXPECT_EQ(SaveManager::Instance(), &m);
    EXPECT_EQ(m.gameObject()->SceneHandle(), engine::World::kPersistentScene);

    // Nothing has been played, yet stage 0,0 already answers true here; the next stage shows that
    // this is not the answer for every stage.
    EXPECT_TRUE(m.Is100Percent(0, 0));
    EXPECT_FALSE(m.Is100Percent(0, 1));
    EXPECT_EQ(m.GetUsedCharacter(), CharacterId::Blob);
    EXPECT_EQ(m.GetAllOwnedCharacters(), std::vector<CharacterId>{CharacterId::Blob});
    EXPECT_EQ(m.GetTotalCollectedCoins(), 0);
    // No language has been chosen, so the argument comes back as the answer. After
    // ChangeLanguage("hu") the same call gives "hu", as the volume test shows.
    EXPECT_EQ(m.GetLanguageCode("zh-CHS"), "zh-CHS");
    EXPECT_FLOAT_EQ(m.MasterVolume(), 1.0f);
    EXPECT_EQ(m.GetSelectedMusic(), MusicType::Laboratory001);
    // Both start at -1 because 0 is the expected answer: a call that left its output arguments
    // alone would fail here.
    int pack = -1, level = -1;
    m.GetLastPlayedStage(pack, level);
    EXPECT_EQ(pack, 0);
    EXPECT_EQ(level, 0);
    // A first start writes the fresh sections with their backups.
    for (const char* name : {"MainMenuSaveData", "OptionsSaveData", "InGameSaveData", "WorldMapSaveData", "SignIn"}) {
        // This test makes no Save() call, so getting the manager for the first time has to be
        // enough to put both files of a section on disk.
        EXPECT_TRUE(engine::FileSystem::IsFile(SaveFile(name))) << name;
        EXPECT_TRUE(engine::FileSystem::IsFile(SaveFile(std::string(name) + "_backup"))) << name;
    }
}

TEST_F(SaveManagerTest, TheManagerIsMadeFromItsTemplateWithTheStorageAsItsChild) {
    SaveManager& m = Manager();
    EXPECT_FALSE(log.Contains("cannot be instantiated"));
    EXPECT_FALSE(log.Contains("cannot be loaded"));
    EXPECT_EQ(m.saveDatabasePrefab.Path(), "Save Database");
    ASSERT_NE(m.saveDatabase.Get(), nullptr);
    EXPECT_EQ(m.saveDatabase->gameObject()->transform()->Parent(), m.transform());
    // Exactly one storage object may exist in the world: the child checked above, with no second
    // one left beside it.
    EXPECT_EQ(world->FindObjectsOfType<SaveDatabase>().size(), 1u);
}

TEST_F(SaveManagerTest, WithoutItsTemplateAManagerIsStillBuiltAndLoaded) {
    testutil::TempDir emptyResources;
    // The data path must point at the empty folder before the first Manager() call, because that
    // call is what builds the manager.
    engine::Application::SetDataPath(emptyResources.Path());
    // Restart() replaces the world and leaves this key pair alone, so the second manager reads
    // with the pair the first one wrote with. TearDown() reloads the encryptor for the next test.
    FixKeyEncryptor::SetKey(FixKeyEncryptor::KeyBytes{1, 2, 3}, FixKeyEncryptor::IvBytes{4, 5, 6});
    SaveManager& m = Manager();
    EXPECT_TRUE(log.Contains("cannot be instantiated"));
    EXPECT_TRUE(m.IsLoaded());
    m.AddCoinsOutsideOfStage(3);
    EXPECT_TRUE(m.Save(SaveDataType::InGameSaveData));
    Restart();
    EXPECT_EQ(Manager().GetTotalCollectedCoins(), 3);
}

TEST_F(SaveManagerTest, AManagerFoundInTheSceneIsLoadedBeforeItIsHandedOut) {
    SaveManager* placed = engine::GameObject::Create("Placed")->AddComponent<SaveManager>();
    // Adding the component does not load it. Instance() has to adopt this object instead of making
    // another, and finish loading before it returns.
    EXPECT_FALSE(placed->IsLoaded());
    EXPECT_EQ(SaveManager::Instance(), placed);
    EXPECT_TRUE(placed->IsLoaded());
    EXPECT_NE(placed->saveDatabase.Get(), nullptr);
    EXPECT_EQ(placed->saveDatabase->gameObject()->transform()->Parent(), placed->transform());
}

TEST_F(SaveManagerTest, CurrencyChangesRaiseTheCurrencyEvent) {
    SaveManager& m = Manager();
    int raised = 0;
    // The event is static while the listener captures a local of this test. The fixture clears the
    // event in TearDown(), so the listener does not carry over into the next test.
    SaveManager::onCurrencyChanged.Add([&] { ++raised; });

    // The coins and diamonds are totals after the step, while events counts the notifications of
    // that step alone.
    struct Case {
        const char* name;
        std::function<void()> change;
        int coins, diamonds, events;
    };
    // The rows share one manager and run in order, so moving one changes the totals after it.
    // Coins go 0 + 30 = 30, then 30 - 50 = -20, as a balance may be negative, then 5. A stage coin
    // adds one without an event, a coin for pack -1 adds nothing, and a daily coin adds one with
    // an event. The sign-in row raises the event although neither balance moves.
    const Case cases[] = {
        {"add coins", [&] { m.AddCoinsOutsideOfStage(30); }, 30, 0, 1},
        {"reduce below zero", [&] { m.ReduceCoins(50); }, -20, 0, 1},
        {"set coins", [&] { m.SetCoinsToAmount(5); }, 5, 0, 1},
        {"add diamonds", [&] { m.AddDiamonds(7); }, 5, 7, 1},
        {"reduce diamonds", [&] { m.ReduceDiamonds(2); }, 5, 5, 1},
        {"set diamonds", [&] { m.SetDiamonds(40); }, 5, 40, 1},
        {"stage coin", [&] { m.CoinCollected(0, 0, Position(3, 0, 0)); }, 6, 40, 0},
        {"stage coin, bad stage", [&] { m.CoinCollected(-1, 0, Position(3, 0, 0)); }, 6, 40, 0},
        {"daily coin", [&] { m.DailyCoinCollected(Position(4, 0, 0)); }, 7, 40, 1},
        {"sign-in day", [&] { m.SetSignNumber(1); }, 7, 40, 1},
    };
    for (const Case& c : cases) {
        const int before = raised;
        c.change();
        EXPECT_EQ(m.GetTotalCollectedCoins(), c.coins) << c.name;
        EXPECT_EQ(m.GetDiamonds(), c.diamonds) << c.name;
        EXPECT_EQ(raised - before, c.events) << c.name;
    }
    // After SetSignNumber(1) the getter answers 2, so the two are not a plain store and read of
    // the same number.
    EXPECT_EQ(m.GetSignNumber(), 2);
    // The text gives the amount added and then the new total. Both are 30 because the first row
    // starts from zero coins.
    EXPECT_TRUE(log.Contains("增加的金币数是：30  ==>总金币数是：30"));
}

TEST_F(SaveManagerTest, VolumesRaiseTheirKindAndReachTheFileOnlyWhenSaved) {
    SaveManager& m = Manager();
    std::vector<NativeAudioType> kinds;
    m.onChangeVolumeEvent.Add([&](NativeAudioType t) { kinds.push_back(t); });
    // The whole file content is kept for comparison, so the test does not depend on how the
    // section is stored.
    const std::string before = ReadSaveFile("OptionsSaveData");

    m.SetMusicVolume(0.5f);
    m.SetSoundVolume(0.25f);
    m.SetMasterVolume(0.75f);
    m.SetTapIndicator(false);
    m.ChangeLanguage("hu");
    // Five setters ran but three kinds arrived: the tap indicator and the language raise no volume
    // event.
    EXPECT_EQ(kinds,
              (std::vector<NativeAudioType>{NativeAudioType::Music, NativeAudioType::Sound, NativeAudioType::Master}));
    EXPECT_EQ(ReadSaveFile("OptionsSaveData"), before);

    // With false as second argument the main file is replaced and the backup stays behind, still
    // holding the content from before the change.
    EXPECT_TRUE(m.Save(SaveDataType::OptionsSaveData, false));
    EXPECT_TRUE(log.Contains("SaveManager.Save | saveDataType: OptionsSaveData"));
    EXPECT_NE(ReadSaveFile("OptionsSaveData"), before);
    EXPECT_EQ(ReadSaveFile("OptionsSaveData_backup"), before);

    Restart();
    SaveManager& again = Manager();
    EXPECT_FLOAT_EQ(again.MusicVolume(), 0.5f);
    EXPECT_FLOAT_EQ(again.SoundVolume(), 0.25f);
    EXPECT_FLOAT_EQ(again.MasterVolume(), 0.75f);
    EXPECT_FALSE(again.TapIndicator());
    EXPECT_EQ(again.GetLanguageCode("zh-CHS"), "hu");
}

TEST_F(SaveManagerTest, TrialAndOwnedCharacters) {
    SaveManager& m = Manager();
    m.AddTrialCharacter(CharacterId::Panda);
    // A trial character counts as used but not as owned, and it is missing from the owned list.
    EXPECT_FALSE(m.HasOwnedCharacter(CharacterId::Panda));
    EXPECT_TRUE(m.HasUsedCharacter(CharacterId::Panda));
    EXPECT_EQ(m.GetAllOwnedCharacters(), std::vector<CharacterId>{CharacterId::Blob});

    m.AddOwnedCharacter(CharacterId::Panda);
    m.AddOwnedCharacter(CharacterId::Panda);
    EXPECT_TRUE(m.HasOwnedCharacter(CharacterId::Panda));
    EXPECT_EQ(m.GetAllOwnedCharacters(), (std::vector<CharacterId>{CharacterId::Blob, CharacterId::Panda}));
    // The two adds log different results, one True and one False, and the list above holds Panda
    // once: a repeated add is noticed and not stored.
    EXPECT_TRUE(log.Contains("角色签到获取 ：True"));
    EXPECT_TRUE(log.Contains("角色签到获取 ：False"));

    // Equipping changes the stored entry.
    m.GetCharacter(CharacterId::Panda)->hatAccesory->hatId = HatId::Bunny;
    EXPECT_EQ(m.GetCharacter(CharacterId::Panda)->hatAccesory->hatId, HatId::Bunny);

    m.SetUsedCharacter(CharacterId::Panda);
    m.SetTrialCharacter(CharacterId::Cat);
    // The trial character takes precedence over the chosen one without replacing it, so emptying
    // the trial brings Panda back.
    EXPECT_EQ(m.GetUsedCharacter(), CharacterId::Cat);
    m.EmptyTrialCharacter();
    EXPECT_EQ(m.GetUsedCharacter(), CharacterId::Panda);

    // A character without an entry falls back to an unstored Blob and makes Blob the used one.
    auto fallback = m.GetCharacter(CharacterId::Owl);
    EXPECT_EQ(fallback->character, CharacterId::Blob);
    EXPECT_EQ(m.GetUsedCharacter(), CharacterId::Blob);
    EXPECT_TRUE(log.Contains("WARNING! GetDefaultCharacter! "));
    // Still Blob and Panda: neither the lookup of Owl nor the trial of Cat added an entry.
    EXPECT_EQ(m.GetAllOwnedCharacters().size(), 2u);
}

TEST_F(SaveManagerTest, AccessoriesAndTracks) {
    SaveManager& m = Manager();
    const HatId hat = HatId::Bunny;
    EXPECT_TRUE(m.HasOwnedAccesory(HatId::None));
    EXPECT_FALSE(m.HasOwnedAccesory(hat));
    // Asking for a hat that is not owned yields a record for None, not a null pointer, so the
    // result can be read directly.
    EXPECT_EQ(m.GetAccessory(hat)->hatId, HatId::None);
    m.AddOwnedAccesory(hat);
    m.AddOwnedAccesory(hat);
    EXPECT_EQ(m.GetAllOwnedHatAccesories(), (std::vector<HatId>{HatId::None, hat}));
    EXPECT_EQ(m.GetAccessory(hat)->hatId, hat);
    EXPECT_TRUE(log.Contains("Hat added to ownedHats: "));
    EXPECT_TRUE(m.HasOwnedAccesory(HandId::None));

    EXPECT_TRUE(m.HasMusic(MusicType::Menu001));  // the video track counts as owned
    EXPECT_FALSE(m.HasMusic(MusicType::Forest001));
    EXPECT_FALSE(m.IsNewMusicAvailable());
    m.AddOwnedMusic(MusicType::Forest001);
    m.AddOwnedMusic(MusicType::Forest001);
    // Tracks keep duplicates, unlike hats and characters. Menu001 is absent although HasMusic()
    // accepts it, so this list alone does not decide what counts as owned.
    EXPECT_EQ(m.GetOwnedMusicList(), (std::vector<MusicType>{MusicType::Forest001, MusicType::Forest001}));
    EXPECT_TRUE(m.HasMusic(MusicType::Forest001));
    EXPECT_TRUE(m.IsNewMusicAvailable());
}

TEST_F(SaveManagerTest, KeyValueStoreKeepsAReadKeyWithoutValue) {
    SaveManager& m = Manager();
    EXPECT_EQ(m.GetSignIn("FirstLoad"), std::nullopt);
    EXPECT_EQ(m.GetSignIn("FirstLoad"), std::nullopt);
    ASSERT_TRUE(m.Save(SaveDataType::SignIn, false));
    Restart();
    SaveManager& again = Manager();
    auto& store = again.saveDatabase->SinginSave()->LevelUnlockExtraCondition();
    // The reads before the restart stored the key with no value, and that entry went through the
    // file. Contains() is needed to tell it from a missing key, since GetSignIn() gives nullopt
    // for both.
    ASSERT_TRUE(store.Contains("FirstLoad"));
    EXPECT_EQ(*store.Find("FirstLoad"), std::nullopt);

    again.SetSignIn("FirstLoad", "Frist");
    EXPECT_EQ(again.GetSignIn("FirstLoad"), "Frist");
    // Setting the value filled the existing entry instead of adding a second one.
    EXPECT_EQ(store.Size(), 1u);
}

TEST_F(SaveManagerTest, TheVoiceListSetterWritesSectionZeroWithItsBackup) {
    SaveManager& m = Manager();
    m.ExistsVoiceMakers().push_back(VoiceType::Jump001);  // changed in place, not written
    const std::string before = ReadSaveFile("MainMenuSaveData");
    EXPECT_TRUE(m.SetExistsVoiceMakers({VoiceType::BallBorn, VoiceType::Jump002}));
    EXPECT_NE(ReadSaveFile("MainMenuSaveData"), before);
    // Unlike Save() with false, this setter leaves both files with the same new content.
    EXPECT_EQ(ReadSaveFile("MainMenuSaveData_backup"), ReadSaveFile("MainMenuSaveData"));
    Restart();
    // Jump001 is gone, since the setter replaces the whole list, including the change made in
    // place.
    EXPECT_EQ(Manager().ExistsVoiceMakers(), (std::vector<VoiceType>{VoiceType::BallBorn, VoiceType::Jump002}));
}

TEST_F(SaveManagerTest, ResetStartsAFreshSaveOnDisk) {
    SaveManager& m = Manager();
    m.AddCoinsOutsideOfStage(90);
    m.AddOwnedCharacter(CharacterId::Panda);
    // Both sections must be on disk before the reset; otherwise the checks after the restart would
    // pass even if the reset wrote nothing.
    ASSERT_TRUE(m.Save(SaveDataType::InGameSaveData));
    ASSERT_TRUE(m.Save(SaveDataType::MainMenuSaveData));
    EXPECT_TRUE(m.ResetAllProgress());
    EXPECT_EQ(m.GetTotalCollectedCoins(), 0);
    Restart();
    EXPECT_EQ(Manager().GetTotalCollectedCoins(), 0);
    EXPECT_FALSE(Manager().HasOwnedCharacter(CharacterId::Panda));
}

TEST_F(SaveManagerTest, AFailedWriteIsReportedAndKeepsTheLiveSection) {
    SaveManager& m = Manager();
    m.AddCoinsOutsideOfStage(12);
    // The folder is static state, so it is remembered here and put back before the last Save(),
    // which has to succeed.
    const std::string folder = GameSaveDatabase::internalStoragePath;
    // A folder below a plain file cannot be written, not even by root.
    GameSaveDatabase::internalStoragePath = SaveFile("InGameSaveData") + "/nested";
    EXPECT_FALSE(m.Save(SaveDataType::InGameSaveData));
    // This call reports a failed write through its result too.
    EXPECT_FALSE(m.initWatchAd());
    GameSaveDatabase::internalStoragePath = folder;
    EXPECT_EQ(m.GetTotalCollectedCoins(), 12);
    EXPECT_TRUE(m.Save(SaveDataType::InGameSaveData));
}

// Counters read from a file may already sit at a bound (edited, or from a long life): every
// operation that adds to them stops there instead of overflowing, also across a restart.
TEST_F(SaveManagerTest, CountersStopAtTheirBoundsInsteadOfOverflowing) {
    constexpr int32_t kMax = INT32_MAX;
    constexpr int32_t kMin = INT32_MIN;
    {
        // The block ends the life of this reference before Restart() destroys the manager behind
        // it.
        SaveManager& m = Manager();
        m.SetCoinsToAmount(kMax);
        // One below the bound, so adding 5 has to cross it, whereas the coins already sit on it.
        m.SetDiamonds(kMax - 1);
        m.GetLevelProgress(0, 1)->tries = kMax;
        m.GetTutorialProgress(1)->tries = kMax;
        m.GetDailyChallengeProgress()->tries = kMax;
        m.GetWatchAds().totalLaunchCount = kMax;
        ASSERT_TRUE(m.Save(SaveDataType::InGameSaveData));
    }
    Restart();
    SaveManager& m = Manager();
    m.CoinCollected(0, 1, Position(3, 1, 0));
    m.DailyCoinCollected(Position(4, 1, 0));
    m.AddCoinsOutsideOfStage(1000);
    EXPECT_EQ(m.GetTotalCollectedCoins(), kMax);
    m.AddDiamonds(5);
    EXPECT_EQ(m.GetDiamonds(), kMax);
    m.IncrementNumberOfTries(0, 1);
    EXPECT_EQ(m.GetLevelProgress(0, 1)->tries, kMax);
    m.IncrementTutorialTries(1);
    EXPECT_EQ(m.GetTutorialProgress(1)->tries, kMax);
    m.IncrementDailyTries();
    EXPECT_EQ(m.GetDailyChallengeProgress()->tries, kMax);
    m.initWatchAd();
    EXPECT_EQ(m.GetWatchAds().totalLaunchCount, kMax);

    // Down as well, and the other way round.
    m.SetCoinsToAmount(kMin + 1);
    // INT32_MIN + 1 - 10 would land nine below the smallest value, so the result stops at
    // INT32_MIN.
    m.ReduceCoins(10);
    EXPECT_EQ(m.GetTotalCollectedCoins(), kMin);
    // INT32_MIN has no positive counterpart in 32 bits. The exact result is INT32_MIN - INT32_MIN
    // = 0; negating the amount first and clamping it to INT32_MAX would give -1.
    m.ReduceCoins(kMin);  // minus the smallest value
    EXPECT_EQ(m.GetTotalCollectedCoins(), 0);
    m.SetDiamonds(kMin);
    m.ReduceDiamonds(1);
    m.AddDiamonds(-1);
    EXPECT_EQ(m.GetDiamonds(), kMin);
}

}  // namespace

}  // namespace tilehop
