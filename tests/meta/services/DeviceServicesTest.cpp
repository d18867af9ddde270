// The device services headless: share to the clipboard with a toast and 10 coins, the
// screenshot's name and its refusal without a window, the vibration switch, the connectivity
// test's single callback on the main thread, and the pause overlay's time scale.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>
#include <vector>

#include "core/save/SaveManager.h"
#include "engine/io/FileSystem.h"
#include "engine/time/Time.h"
#include "meta/MetaServicesFixture.h"
#include "meta/services/InternetChecker.h"
#include "meta/services/NativeShareScript.h"
#include "meta/services/ScreenshotCreator.h"
#include "meta/services/Toast.h"
#include "meta/services/Vibration.h"
#include "meta/services/guankanshipjiemian.h"
#include "platform/clipboard/Clipboard.h"
#include "platform/localization/Localization.h"

namespace tilehop {

namespace {

using DeviceServicesTest = MetaServicesFixture;

// Runs each device service as a component in a world without a window and checks the effect it
// leaves outside itself: the clipboard, the toast, the save, the files, the log or the time scale.
// The tests do not depend on each other, but several change state shared by the whole process,
// such as the language or the clipboard, and reset it where it matters. Services that finish later
// need frames run before their result can be checked, and the connectivity test needs real time as
// well.
TEST_F(DeviceServicesTest, ShareCopiesTheTextShowsAToastAndGivesTenUnsavedCoins) {
    SaveManager* save = SaveManager::Instance();
    ASSERT_NE(save, nullptr);
    const int32_t coins = save->GetTotalCollectedCoins();
    // The clipboard outlives a test, and a text left there earlier could make the check below pass
    // by itself.
    platform::Clipboard::ResetForTests();
    auto* share = world.CreateGameObject("Share")->AddComponent<NativeShareScript>();
    share->Share();
    EXPECT_EQ(platform::Clipboard::GetText(), NativeShareScript::ShareText());
    EXPECT_EQ(save->GetTotalCollectedCoins(), coins + 10);
    ASSERT_NE(Toast::Current(), nullptr);
    EXPECT_EQ(Toast::Current()->Message(), NativeShareScript::kToastText);
    run.RunSeconds(2.5);
    EXPECT_EQ(Toast::Current(), nullptr) << "gone by itself";
}

TEST_F(DeviceServicesTest, ScreenshotsAreNamedByTimeAndSizeAndOneAtATimeWithoutAWindowNothingIsWritten) {
    // The name holds the test clock's time from year to second, then width before height.
    EXPECT_EQ(ScreenshotCreator::ScreenShotName(2550, 3300),
              persistent.Path() + "/Screenshots/Screenshot 20240506165451 2550x3300.png");
    auto* shots = world.CreateGameObject("Shots")->AddComponent<ScreenshotCreator>();
    shots->TakeScreenshot();
    // The flag set by the first request is still up, so the second does nothing; the single error
    // counted below proves it.
    shots->TakeScreenshot();
    EXPECT_TRUE(shots->isTakingScreenshot);
    // The request is carried out in the next frame, where it finds no window, logs that and lowers
    // the flag.
    run.Step();
    EXPECT_FALSE(shots->isTakingScreenshot);
    EXPECT_EQ(log.Count(engine::LogSeverity::Error), 1u) << "one request, one logged refusal";
    EXPECT_TRUE(log.Contains("no window frame"));
    EXPECT_TRUE(shots->LastFile().empty());

    // Nearest-pixel scaling keeps the picture the right way up and opaque.
    const std::vector<uint8_t> twoByOne = {255, 0, 0, 10, 0, 0, 255, 10};
    const std::vector<uint8_t> scaled = ScreenshotCreator::Scale(twoByOne, 2, 1, 4, 2);
    // 4 x 2 pixels of 4 bytes make 32.
    ASSERT_EQ(scaled.size(), 32u);
    EXPECT_EQ(scaled[0], 255);
    // The alpha of 10 has been raised to 255, so the picture does not come out see-through.
    EXPECT_EQ(scaled[3], 255);
    // The blue byte of the fourth pixel in the first row: 3 pixels of 4 bytes, then 2 for red and
    // green.
    EXPECT_EQ(scaled[3 * 4 + 2], 255) << "the right half is blue";

    // A frame is written under the name; a folder that cannot be made is a logged error.
    const std::string written = ScreenshotCreator::WriteScreenshot(twoByOne, 2, 1, 8, 6);
    // The test clock stands still, so asking for the name again gives the one used for writing. It
    // carries the size of the output, 8 x 6, not that of the frame.
    EXPECT_EQ(written, ScreenshotCreator::ScreenShotName(8, 6));
    EXPECT_TRUE(engine::FileSystem::IsFile(written));
    log.Clear();
    // With an ordinary file where the data folder should be, no folder can be created beneath it,
    // which forces the write to fail.
    engine::FileSystem::WriteAllText(persistent / "blocked", "a file, not a folder");
    engine::Application::SetPersistentDataPath(persistent / "blocked");
    EXPECT_EQ(ScreenshotCreator::WriteScreenshot(twoByOne, 2, 1, 8, 6), "");
    EXPECT_TRUE(log.Contains("could not be written"));
    // The buffer has 8 bytes while 3 x 1 pixels need 12, so it is refused before it could be read
    // past its end.
    EXPECT_EQ(ScreenshotCreator::WriteScreenshot(twoByOne, 3, 1, 8, 6), "") << "the frame does not match its size";
}

TEST_F(DeviceServicesTest, TheVibrationSwitchStoresItsStateWhenItStartsAndOnEachPress) {
    platform::Localization::Shared().SetLanguage("en");
    SaveManager* save = SaveManager::Instance();
    ASSERT_NE(save, nullptr);
    // The first round stores nothing and shows the default, which is on; the second starts from a
    // stored false.
    for (const char* stored : {"", "false"}) {
        SCOPED_TRACE(stored);
        if (*stored) save->SetSignIn("Vibration", stored);
        engine::GameObject* off = world.CreateGameObject("Off");
        auto* label = world.CreateGameObject("Label")->AddComponent<engine::Text>();
        auto* vibration = world.CreateGameObject("Switch")->AddComponent<Vibration>();
        vibration->Vibrationoffbutton = off;
        vibration->txtVibration = label;
        // The switch reads the save and sets up its button and label in this frame, so both fields
        // must be assigned before it.
        run.Step();
        const bool on = *stored == '\0';
        EXPECT_EQ(save->GetSignIn("Vibration"), on ? "true" : "false");
        EXPECT_EQ(off->ActiveSelf(), !on);
        EXPECT_EQ(label->text, platform::Localization::Shared().Get(on ? "Options.Toggle.On" : "Options.Toggle.Off"));
        // Each method belongs to the state it is pressed in and leads to the other one:
        // VibrationOn stores false and VibrationOff stores true.
        on ? vibration->VibrationOn() : vibration->VibrationOff();
        EXPECT_EQ(save->GetSignIn("Vibration"), on ? "false" : "true");
        world.DestroyImmediate(vibration->gameObject());
    }
    // The localization is shared, so the default language is put back for whatever runs next.
    platform::Localization::Shared().SetLanguage(platform::Localization::kDefaultLanguage);
}

TEST_F(DeviceServicesTest, TheConnectivityTestCallsBackOnceOnTheMainThread) {
    auto* checker = world.CreateGameObject("Net")->AddComponent<InternetChecker>();
    EXPECT_EQ(InternetChecker::Instance(), checker);
    const std::thread::id mainThread = std::this_thread::get_id();
    struct Case {
        const char* host;
        bool connected;
    };
    // Neither case needs a network: localhost is the machine itself, and names under .invalid are
    // reserved never to resolve.
    for (const Case& c : {Case{"localhost", true}, Case{"no-such-host.invalid", false}}) {
        SCOPED_TRACE(c.host);
        engine::Preferences::SetString(InternetChecker::kHostPreference, c.host);
        std::vector<bool> results;
        bool onMain = false;
        // The callback writes to locals of this round, so the loop below has to wait for the check
        // before they go out of scope.
        checker->IsConnected([&](bool connected) {
            results.push_back(connected);
            onMain = std::this_thread::get_id() == mainThread;
        });
        for (int i = 0; i < 400 && checker->Checking(); ++i) {
            run.Step();
            // The check takes real time, which stepping frames alone does not let pass. 400 rounds
            // of 10 ms allow it at least four seconds.
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        // A few more frames give a mistaken second callback the chance to arrive; it would make
        // the list below too long.
        run.RunFrames(3);
        EXPECT_EQ(results, std::vector<bool>{c.connected});
        EXPECT_TRUE(onMain);
    }
    EXPECT_EQ(InternetChecker::Host(), "no-such-host.invalid");
    // A text with a leading dash and an equals sign cannot be a host name, so Host falls back to
    // the default instead of passing it on.
    engine::Preferences::SetString(InternetChecker::kHostPreference, "-oProxyCommand=x");
    EXPECT_EQ(InternetChecker::Host(), InternetChecker::kDefaultHost) << "not a host name";
}

TEST_F(DeviceServicesTest, ThePauseOverlayHoldsTheGameUntilConfirmed) {
    auto* overlay = world.CreateGameObject("Overlay")->AddComponent<guankanshipjiemian>();
    engine::GameObject* first = world.CreateGameObject("guazai");
    engine::GameObject* notice = world.CreateGameObject("huode100jinbi");
    // Both objects start hidden, so that their being active later is the overlay's doing.
    first->SetActive(false);
    notice->SetActive(false);
    overlay->guazai = first;
    overlay->huode100jinbi = notice;
    overlay->dakai();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(first->ActiveSelf());
    // Swaps the first object for the notice while time stays stopped; the game goes on only once
    // the notice is confirmed.
    overlay->guankan();
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_FALSE(first->ActiveSelf());
    EXPECT_TRUE(notice->ActiveSelf());
    overlay->zhengque();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(notice->ActiveSelf());
    overlay->dakai();
    // The second way out: it leaves from the first object without the notice and also sets the
    // time scale back to 1.
    overlay->fanhui();
    EXPECT_EQ(engine::Time::TimeScale(), 1.0f);
    EXPECT_FALSE(first->ActiveSelf());
}

}  // namespace

}  // namespace tilehop
