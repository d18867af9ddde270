// The permission service and the microphone behind it: each script answers requests as it
// says, the state survives a restart (the preferences file), and the microphone refuses to
// start, without reaching the recorder, unless the permission is granted.
#include <gtest/gtest.h>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioCapture.h"
#include "engine/audio/ScriptedCapture.h"
#include "engine/io/Application.h"
#include "engine/io/Preferences.h"
#include "engine/io/TempDir.h"
#include "platform/microphone/Microphone.h"
#include "platform/permissions/Permissions.h"

namespace platform {
namespace {

constexpr const char* kMic = Permissions::kRecordAudio;

class PermissionsTest : public ::testing::Test {
  protected:
    // The data path is set before the preferences are reset, so the next read finds this test's
    // empty directory and not the file of another run.
    void SetUp() override {
        engine::Application::SetPersistentDataPath(dir.Path());
        engine::Preferences::Reset();
        engine::Audio::OpenHeadless();
    }
    // The script, the capture device, the audio output and the paths are static state shared by
    // all tests in the process, so each is put back here. TheAnswerIsKeptAcrossRuns sets no script
    // and relies on GrantOnRequest being in force.
    void TearDown() override {
        Permissions::UseScript(PermissionScript::GrantOnRequest);
        engine::AudioCapture::Close();
        engine::Audio::Close();
        engine::Preferences::Reset();
        engine::Application::ResetPathsForTests();
    }
    testutil::TempDir dir;
};

TEST_F(PermissionsTest, EachScriptAnswersRequestsAsItSays) {
    struct Case {
        PermissionScript script;
        PermissionState before, after;
    };
    const Case cases[] = {
        {PermissionScript::GrantOnRequest, PermissionState::NotAsked, PermissionState::Granted},
        {PermissionScript::Granted, PermissionState::Granted, PermissionState::Granted},
        {PermissionScript::Denied, PermissionState::Denied, PermissionState::Denied},
        {PermissionScript::Unanswered, PermissionState::NotAsked, PermissionState::Asked},
    };
    for (const Case& c : cases) {
        // Answers are stored in the preferences, so without this the Granted left by the first
        // case would hide the later scripts' starting states.
        engine::Preferences::DeleteAll();
        Permissions::UseScript(c.script);
        EXPECT_EQ(Permissions::State(kMic), c.before) << static_cast<int>(c.script);
        EXPECT_EQ(Permissions::Check(kMic), c.before == PermissionState::Granted);
        Permissions::Request(kMic);
        EXPECT_EQ(Permissions::State(kMic), c.after) << static_cast<int>(c.script);
    }
    // Each of the four cases calls Check once and State twice, so a count of four also shows that
    // State leaves no "check" record. Index 2 is the Denied case.
    auto checks = engine::Audio::Calls().Find("permission", "check", kMic);
    ASSERT_EQ(checks.size(), 4u);
    EXPECT_EQ(checks[2]->result, "denied");
    EXPECT_EQ(engine::Audio::Calls().Find("permission", "request").back()->result, "asked");
}

TEST_F(PermissionsTest, TheAnswerIsKeptAcrossRuns) {
    Permissions::Request(kMic);
    engine::Preferences::Reset();  // a new run reads the file again
    EXPECT_EQ(Permissions::State(kMic), PermissionState::Granted);
    // 99 matches no PermissionState; a stored value that cannot be understood reads as NotAsked,
    // so the user can be asked again.
    engine::Preferences::SetInt(std::string("Permission.") + kMic, 99);  // a broken value
    EXPECT_EQ(Permissions::State(kMic), PermissionState::NotAsked);
}

TEST_F(PermissionsTest, TheMicrophoneStartsOnlyWhenGranted) {
    auto scripted = engine::ScriptedCapture::FromFunction([](int64_t) { return 0.1f; });
    // The raw pointer is taken before the move below empties scripted; it is used only while
    // AudioCapture holds the device, which TearDown closes.
    engine::ScriptedCapture* mic = scripted.get();
    engine::AudioCapture::Use(std::move(scripted));
    for (PermissionState refused : {PermissionState::NotAsked, PermissionState::Denied, PermissionState::Asked}) {
        Permissions::Set(kMic, refused);
        EXPECT_EQ(Microphone::Start("", false, 3, 48000), nullptr);
    }
    // Refusal has to happen before the device is touched: no opens, no "start" record, and one
    // "refused" record for each of the three states.
    EXPECT_EQ(mic->Opens(), 0);
    EXPECT_TRUE(engine::Audio::Calls().Find("microphone", "start").empty());
    EXPECT_EQ(engine::Audio::Calls().Find("microphone", "refused").size(), 3u);
    Permissions::Set(kMic, PermissionState::Granted);
    auto clip = Microphone::Start("", false, 3, 48000);
    ASSERT_NE(clip, nullptr);
    // Three seconds at 48000 frames a second make a clip of 144000 frames.
    EXPECT_EQ(clip->Frames(), 3 * 48000);
    EXPECT_TRUE(Microphone::IsRecording(""));
    Microphone::End("");
    EXPECT_FALSE(Microphone::IsRecording(""));
    EXPECT_EQ(mic->Opens(), 1);
}

}  // namespace
}  // namespace platform
