// A purchase writes the item (main-menu section) and the payment (in-game section) as one
// change: a process killed right after a purchase, at any moment of its writes, leaves files
// that hold both or neither, and a change cut short after it was decided is finished at the
// next start.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/save/FixKeyEncryptor.h"
#include "core/save/GameSaveDatabase.h"
#include "core/save/SaveDatabase.h"
#include "engine/core/Log.h"
#include "engine/io/Application.h"
#include "engine/io/FileSystem.h"
#include "engine/io/TempDir.h"
#include "tests/core/save/KilledChild.h"

namespace tilehop {

namespace {

constexpr int32_t kStartCoins = 100000;
constexpr int32_t kPrice = 10;
const std::vector<SaveDataType> kPurchase{SaveDataType::MainMenuSaveData, SaveDataType::InGameSaveData};

size_t Owned(SaveDatabase& db) { return db.MainMenuSave()->OwnedCharacters().size(); }

// Buys one more character per round (owning the same one again is fine: the count is what
// is paid for), saving each purchase as one change; after the first purchase it writes one
// byte to readyFd.
[[noreturn]] void BuyForever(int readyFd) {
    engine::Log::SetConsoleEnabled(false);
    SaveDatabase db;
    db.Initialise();
    for (int i = 1;; ++i) {
        db.InGameSave()->Player().coins -= kPrice;
        db.MainMenuSave()->OwnedCharacters().push_back(
            std::make_shared<GameSaveData::CharacterSave>(CharacterId::Chloe, false));
        db.SaveTogether(kPurchase);
        if (i == 1) testutil::SignalReady(readyFd);
    }
}

class PurchaseCrashTest : public ::testing::Test {
  protected:
    void SetUp() override {
        FixKeyEncryptor::Reload();
        engine::Application::SetPersistentDataPath(dir.Path());
        SaveDatabase first;
        first.Initialise();
        first.InGameSave()->Player().coins = kStartCoins;
        ASSERT_TRUE(first.SaveTogether(kPurchase));
        owned0 = Owned(first);
    }
    void TearDown() override { engine::Application::ResetPathsForTests(); }
    std::string Journal() const { return dir.Path() + "/Save/" + SaveDatabase::kJournalName; }

    testutil::TempDir dir;
    size_t owned0 = 0;
};

TEST_F(PurchaseCrashTest, AKillRightAfterAPurchaseLeavesTheItemAndThePaymentBothOrNeither) {
    for (int round = 0; round < 10; ++round) {
        ASSERT_NO_FATAL_FAILURE(
            testutil::KillWhileRunning(BuyForever, static_cast<useconds_t>(500 + 1777 * round), "buying"));

        engine::LogCapture log;
        SaveDatabase probe;
        probe.Initialise();
        const size_t bought = Owned(probe) - owned0;
        EXPECT_GE(bought, 1u) << "round " << round;
        EXPECT_EQ(probe.InGameSave()->Player().coins, kStartCoins - kPrice * static_cast<int32_t>(bought))
            << "round " << round << ": " << bought << " bought";
        EXPECT_FALSE(engine::FileSystem::IsFile(Journal())) << "round " << round;
        EXPECT_EQ(log.Count(engine::LogSeverity::Error), 0u) << "round " << round;
        // The next round starts from what is on disk now.
        owned0 = Owned(probe) - bought;
        probe.InGameSave()->Player().coins = kStartCoins - kPrice * static_cast<int32_t>(bought);
    }
}

TEST_F(PurchaseCrashTest, AChangeLeftInItsJournalIsFinishedAtTheNextStartAndABrokenOneIsSetAside) {
    // A change decided (its journal written) but cut short before its section files.
    {
        SaveDatabase db;
        db.Initialise();
        db.InGameSave()->Player().coins = kStartCoins - kPrice;
        db.MainMenuSave()->OwnedCharacters().push_back(
            std::make_shared<GameSaveData::CharacterSave>(CharacterId::Chloe, false));
        nlohmann::json journal = nlohmann::json::object();
        journal["MainMenuSaveData"] = *GameSaveDatabase::Serialize(SaveDataType::MainMenuSaveData, *db.MainMenuSave());
        journal["InGameSaveData"] = *GameSaveDatabase::Serialize(SaveDataType::InGameSaveData, *db.InGameSave());
        ASSERT_TRUE(db.SaveContentToFile(Journal(), journal.dump()));
    }
    {
        engine::LogCapture log;
        SaveDatabase next;
        next.Initialise();
        EXPECT_EQ(next.InGameSave()->Player().coins, kStartCoins - kPrice);
        EXPECT_EQ(Owned(next), owned0 + 1);
        EXPECT_FALSE(engine::FileSystem::IsFile(Journal()));
        EXPECT_TRUE(log.Contains("Finished an unfinished save change"));
    }
    // A journal that does not read changes nothing and is kept aside.
    ASSERT_TRUE(engine::FileSystem::WriteAllText(Journal(), "not a journal"));
    engine::LogCapture log;
    SaveDatabase after;
    after.Initialise();
    EXPECT_EQ(after.InGameSave()->Player().coins, kStartCoins - kPrice);
    EXPECT_FALSE(engine::FileSystem::IsFile(Journal()));
    EXPECT_EQ(log.Count(engine::LogSeverity::Error), 1u);
    bool keptAside = false;
    for (const std::string& f : engine::FileSystem::ListFiles(dir.Path() + "/Save"))
        keptAside = keptAside || f.rfind(std::string(SaveDatabase::kJournalName) + ".corrupt-", 0) == 0;
    EXPECT_TRUE(keptAside);
}

}  // namespace

}  // namespace tilehop
