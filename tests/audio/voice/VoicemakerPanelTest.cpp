// The voice maker panel on the checked-in template with a scripted microphone: recording,
// saving, playback, deleting, the permission popup, the faults of a missing microphone and of
// broken voice files, and the behaviours kept as designed.
#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "VoicemakerFixture.h"
#include "audio/voice/ClipFileSaver.h"
#include "audio/voice/RecordMarker.h"
#include "engine/audio/AudioClipRequest.h"
#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Resources.h"

namespace tilehop {
namespace {

std::vector<uint8_t> Bytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}
uint32_t U32(const std::vector<uint8_t>& b, size_t at) {
    return b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (static_cast<uint32_t>(b[at + 3]) << 24);
}
uint16_t U16(const std::vector<uint8_t>& b, size_t at) { return static_cast<uint16_t>(b[at] | (b[at + 1] << 8)); }

using VoicemakerTest = VoicemakerScene;

// Jump001 (clipSize 1 s) recorded from the fixture: a 3 s clip at 48 kHz, the begin event
// 0.6 s in with 0.4 s, the stop 1.6 s after the microphone started, and a 16-bit mono 48 kHz
// file holding the fixture's loud part (one quiet sample kept in front, the last loud one
// dropped) scaled so its peak is full scale, owner-only in an owner-only folder.
TEST_F(VoicemakerTest, RecordsJump001FromTheMicrophoneIntoATrimmedNormalisedFile) {
    VoicemakerPanelController* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    std::vector<float> begins;
    panel->onRecordAudioBegin.listeners.Add([&](float s) { begins.push_back(s); });
    std::vector<VoiceType> saved;
    panel->onSavedVoice.Add([&](VoiceType t) { saved.push_back(t); });
    ASSERT_EQ(panel->defaultVoiceType, VoiceType::Jump001) << "the first category";
    EXPECT_EQ(panel->categoryNameText->text, "跳跃 1");
    Choose(panel, 3);
    EXPECT_EQ(panel->categoryNameText->text, "跳跃 4");
    Choose(panel, 0);

    panel->ButtonRecordSelectedVoice();
    run->Step();
    ASSERT_EQ(MicrophoneStarts(), 1u);
    const engine::AudioCall* start = engine::Audio::Calls().Find("microphone", "start")[0];
    EXPECT_EQ(start->args, "default,once,3,48000");
    EXPECT_EQ(panel->GetState(), State::Recording);
    ASSERT_NE(panel->RecordedClip(), nullptr);
    EXPECT_EQ(panel->RecordedClip()->Frames(), 3 * 48000);
    run->RunSeconds(0.7);
    ASSERT_EQ(begins.size(), 1u);
    EXPECT_NEAR(begins[0], 0.4f, 1e-5);
    run->RunUntil([&] { return panel->GetState() != State::Recording; }, 300);
    auto ends = engine::Audio::Calls().Find("microphone", "end");
    ASSERT_EQ(ends.size(), 1u);
    EXPECT_NEAR(ends[0]->realTime - start->realTime, 1.6, 0.05);
    EXPECT_EQ(saved, (std::vector<VoiceType>{VoiceType::Jump001}));
    EXPECT_EQ(Recorded(), (std::vector<VoiceType>{VoiceType::Jump001}));

    const std::string file = VoiceFiles::PathOf(VoiceType::Jump001);
    EXPECT_EQ(file, saves.Path() + "/Voice/Jump001.wav");
    const std::vector<uint8_t> b = Bytes(file);
    ASSERT_GT(b.size(), 44u);
    EXPECT_EQ(U16(b, 20), 1);
    EXPECT_EQ(U16(b, 22), 1) << "mono";
    EXPECT_EQ(U32(b, 24), 48000u);
    EXPECT_EQ(U16(b, 34), 16);
    EXPECT_EQ(U32(b, 40), b.size() - 44);
    EXPECT_EQ(ModeOf(file), 0600u);
    EXPECT_EQ(ModeOf(VoiceFiles::Folder()), 0700u);

    // Expected from the fixture itself (as the microphone delivered it, 16-bit values).
    const std::vector<float> heard = engine::WavReader::ReadFile(fixturePath)->samples;
    float peak = 0.0f;
    for (float v : heard) peak = std::max(peak, std::fabs(v));
    size_t first = 0, last = heard.size() - 1;
    while (std::fabs(heard[first]) <= 0.02f) ++first;
    while (std::fabs(heard[last]) <= 0.02f) --last;
    ASSERT_EQ((b.size() - 44) / 2, last - (first - 1));
    int16_t top = 0;
    for (size_t i = 0; i < (b.size() - 44) / 2; ++i) {
        const auto got = static_cast<int16_t>(U16(b, 44 + 2 * i));
        const auto want =
            static_cast<int16_t>(std::clamp(heard[first - 1 + i] * (1.0f / peak), -1.0f, 1.0f) * 32767.0f);
        ASSERT_NEAR(got, want, 1) << "sample " << i;
        top = std::max<int16_t>(top, got);
    }
    EXPECT_EQ(top, 32767) << "normalised to full scale";

    // Record while recording stops and saves that recording; it starts no second one.
    run->RunSeconds(3.0);
    engine::FileSystem::DeleteFile(file);
    UseFixtureMicrophone();
    panel->ButtonRecordSelectedVoice();
    run->RunSeconds(0.9);
    ASSERT_EQ(panel->GetState(), State::Recording);
    panel->ButtonRecordSelectedVoice();
    EXPECT_NE(panel->GetState(), State::Recording);
    run->RunSeconds(0.5);
    EXPECT_EQ(MicrophoneStarts(), 2u);
    EXPECT_TRUE(VoiceFiles::IsReadable(VoiceType::Jump001));
}

// The permission is not granted: opening shows the popup, Record never reaches the
// microphone and shows it again; the popup's okay asks for it, and the next Record records.
TEST_F(VoicemakerTest, WithoutPermissionThePopupAsksAndGrantingLetsTheNextRecordStart) {
    platform::Permissions::UseScript(platform::PermissionScript::GrantOnRequest);
    platform::Permissions::Set(platform::Permissions::kRecordAudio, platform::PermissionState::NotAsked);
    VoicemakerPanelController* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(PopupOpen()) << "the opening's permission check";
    Popup()->closeButton->Press();
    run->RunSeconds(1.0);
    ASSERT_FALSE(PopupOpen());

    panel->ButtonRecordSelectedVoice();
    run->RunSeconds(1.0);
    EXPECT_EQ(MicrophoneStarts(), 0u);
    EXPECT_EQ(microphone->Opens(), 0);
    EXPECT_NE(panel->GetState(), State::Recording);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(Popup()->headerText->text, "麦克风");
    EXPECT_TRUE(engine::Audio::Calls().Find("permission", "request").empty());

    Popup()->okayButton->Press();
    run->RunSeconds(1.0);
    auto requests = engine::Audio::Calls().Find("permission", "request");
    ASSERT_EQ(requests.size(), 1u);
    EXPECT_EQ(requests[0]->subject, "android.permission.RECORD_AUDIO");
    EXPECT_EQ(platform::Permissions::State(platform::Permissions::kRecordAudio), platform::PermissionState::Granted);

    panel->ButtonRecordSelectedVoice();
    run->RunFrames(2);
    EXPECT_EQ(MicrophoneStarts(), 1u);
    EXPECT_EQ(panel->GetState(), State::Recording);
}

// No microphone device: a message, nothing saved, the panel back to Stopped.
TEST_F(VoicemakerTest, WithoutAMicrophoneAMessageShowsAndNothingIsSaved) {
    engine::AudioCapture::Close();
    VoicemakerPanelController* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    engine::LogCapture log;
    panel->ButtonRecordSelectedVoice();
    run->RunSeconds(3.0);
    EXPECT_EQ(panel->GetState(), State::Stopped);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(Popup()->headerText->text, "没有麦克风");
    EXPECT_FALSE(engine::FileSystem::Exists(VoiceFiles::PathOf(VoiceType::BallKilled)));
    EXPECT_TRUE(Recorded().empty());
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "no microphone device"));
}

// Kept as designed: the playback right after the first recording of an opening is swallowed,
// a later Play plays at a pitch of the row's range; Play while recording raises the record
// end twice; an opening on a recorded first category does not play it, choosing it again
// does.
TEST_F(VoicemakerTest, FirstPlaybackAfterOpeningIsSwallowedAndPlayWhileRecordingEndsTwice) {
    VoicemakerPanelController* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    int recordEnds = 0;
    panel->onRecordAudioEnd.AddListener([&] { ++recordEnds; });
    panel->ButtonRecordSelectedVoice();  // Jump001, the first category
    run->RunUntil([&] { return panel->GetState() == State::Stopped; }, 400);
    run->RunSeconds(0.5);
    EXPECT_EQ(recordEnds, 1);
    EXPECT_EQ(SourcePlays(), 0u) << "the playback after the first recording is swallowed";
    ASSERT_EQ(Recorded(), (std::vector<VoiceType>{VoiceType::Jump001}));

    panel->ButtonPlayOrStopSelectedVoice();
    run->RunSeconds(0.2);
    EXPECT_EQ(SourcePlays(), 1u);
    EXPECT_EQ(panel->GetState(), State::Playing);
    EXPECT_GE(panel->audioSource->pitch, 0.9f);
    EXPECT_LE(panel->audioSource->pitch, 1.1f);
    run->RunUntil([&] { return panel->GetState() == State::Stopped; }, 400);

    recordEnds = 0;
    panel->ButtonRecordSelectedVoice();
    run->RunSeconds(0.3);
    ASSERT_EQ(panel->GetState(), State::Recording);
    panel->ButtonPressed(VoicemakerPanelController::ActionType::Play);
    EXPECT_EQ(recordEnds, 2);
    run->RunSeconds(3.0);  // the saved recording plays back and stops
    ASSERT_EQ(panel->GetState(), State::Stopped);

    {
        // Another panel (a placeholder of the tests' own) closes the voice maker.
        const std::vector<std::string> overlays = engine::Resources::OverlayRoots();
        engine::Resources::SetOverlayRoots({std::string(TILEHOP_SOURCE_DIR) + "/tests/data"});
        manager->OpenPanel("Placeholder Panel");
        run->RunSeconds(2.0);
        engine::Resources::SetOverlayRoots(overlays);
    }
    ASSERT_FALSE(panel->gameObject()->ActiveSelf());
    engine::Audio::Calls().Clear();
    OpenPanel();
    EXPECT_EQ(SourcePlays(), 0u) << "an opening on the recorded first category does not play it";
    ASSERT_TRUE(panel->gameObject()->ActiveInHierarchy());
    ASSERT_EQ(panel->GetState(), State::Stopped);
    Choose(panel, 0);
    run->RunSeconds(0.2);
    EXPECT_EQ(SourcePlays(), 1u);
}

// Every action but Stop restarts the auto-stop: a playback longer than twice the clip size
// (a 5 s file for BallKilled, clipSize 2) is stopped at 4 s.
TEST_F(VoicemakerTest, AutoStopEndsAPlaybackAfterTwiceTheClipSize) {
    ASSERT_TRUE(VoiceFiles::EnsureFolder());
    std::vector<float> tone(5 * 48000, 0.25f);
    ASSERT_TRUE(engine::WavWriter::WritePcm16(VoiceFiles::PathOf(VoiceType::BallKilled), tone.data(),
                                              static_cast<int64_t>(tone.size()), 1, 48000));
    VoicemakerPanelController* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    Choose(panel, 4);
    run->RunSeconds(0.5);
    double ended = -1.0;
    panel->onPlayAudioEnd.AddListener([&] { ended = engine::Time::RealtimeAsDouble(); });
    panel->ButtonPlayOrStopSelectedVoice();
    const double pressed = engine::Time::RealtimeAsDouble();
    run->RunSeconds(6.0);
    EXPECT_NEAR(ended - pressed, 4.0, 0.05);
    EXPECT_EQ(panel->GetState(), State::Stopped);
}

// Deleting removes the file and the entry; deleting a voice never recorded deletes nothing and
// still ends in Deleted.
TEST_F(VoicemakerTest, DeleteRemovesTheFileAndTheEntry) {
    VoicemakerPanelController* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    Choose(panel, 5);
    panel->ButtonRemoveVoiceFile();
    EXPECT_EQ(panel->GetState(), State::Deleted);
    EXPECT_TRUE(Recorded().empty());

    panel->ButtonRecordSelectedVoice();
    run->RunUntil([&] { return panel->GetState() == State::Stopped; }, 400);
    ASSERT_TRUE(engine::FileSystem::Exists(VoiceFiles::PathOf(VoiceType::BallBorn)));
    // Not a jump voice: trimmed at 4 % instead of 2 %.
    const std::vector<float> heard = engine::WavReader::ReadFile(fixturePath)->samples;
    size_t first = 0, last = heard.size() - 1;
    while (std::fabs(heard[first]) <= 0.04f) ++first;
    while (std::fabs(heard[last]) <= 0.04f) --last;
    EXPECT_EQ(engine::WavReader::ReadFile(VoiceFiles::PathOf(VoiceType::BallBorn))->frames,
              static_cast<int64_t>(last - (first - 1)));
    panel->ButtonRemoveVoiceFile();
    EXPECT_EQ(panel->GetState(), State::Deleted);
    EXPECT_FALSE(engine::FileSystem::Exists(VoiceFiles::PathOf(VoiceType::BallBorn)));
    EXPECT_TRUE(Recorded().empty());
}

// Broken voice files never count as recorded: a half-written file (its data chunk runs past
// the end), a file with a zeroed header and an empty one are refused by the reader with a
// log; a listed voice whose file is broken is taken off the list; a good file is added.
TEST_F(VoicemakerTest, BrokenVoiceFilesAreNeverRecordedVoices) {
    ASSERT_TRUE(engine::FileSystem::CreateDirectories(VoiceFiles::Folder()));
    ::chmod(VoiceFiles::Folder().c_str(), 0755);
    ASSERT_TRUE(VoiceFiles::EnsureFolder());
    EXPECT_EQ(ModeOf(VoiceFiles::Folder()), 0700u) << "a folder open to others is closed";
    std::vector<float> tone(4800, 0.5f);
    std::vector<uint8_t> good = engine::WavWriter::EncodePcm16(tone.data(), 4800, 1, 48000);
    std::vector<uint8_t> half(good.begin(), good.begin() + 44 + 2000);
    std::vector<uint8_t> zeroHeader = good;
    std::fill(zeroHeader.begin(), zeroHeader.begin() + 44, 0);
    ASSERT_TRUE(engine::FileSystem::WriteAllBytes(VoiceFiles::PathOf(VoiceType::Jump001), half));
    ASSERT_TRUE(engine::FileSystem::WriteAllBytes(VoiceFiles::PathOf(VoiceType::Jump002), zeroHeader));
    ASSERT_TRUE(engine::FileSystem::WriteAllBytes(VoiceFiles::PathOf(VoiceType::Jump003), std::vector<uint8_t>{}));
    ASSERT_TRUE(engine::FileSystem::WriteAllBytes(VoiceFiles::PathOf(VoiceType::Jump004), good));
    SaveManager::Instance()->ExistsVoiceMakers() = {VoiceType::Jump001, VoiceType::BallBorn};

    engine::LogCapture log;
    VoiceFiles::CheckVoiceFiles();
    EXPECT_EQ(Recorded(), (std::vector<VoiceType>{VoiceType::Jump004}));
    EXPECT_EQ(VoiceFiles::RecordedJumpVoices(), (std::vector<VoiceType>{VoiceType::Jump004}));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Jump001.wav' is not playable"));
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Error, "Jump002.wav' is not playable"));
    EXPECT_FALSE(VoiceFiles::IsReadable(VoiceType::Jump003));
    EXPECT_EQ(engine::AudioClipRequest::Start("file://" + VoiceFiles::PathOf(VoiceType::Jump001))->Clip(), nullptr);
}

// The re-check after an action plays the selected button's highlighted state and the others'
// normal one, or every button's disabled state when the selected one is locked; the
// information popup shows the four pages under its header.
TEST_F(VoicemakerTest, RecheckAnimatesTheCategoryButtonsAndTheInfoPopupShowsFourPages) {
    VoicemakerPanelController* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    Choose(panel, 1);
    panel->ButtonPressed(VoicemakerPanelController::ActionType::None);
    run->RunSeconds(0.5);
    auto last = [&](int i) { return panel->selectorButtons[static_cast<size_t>(i)]->animator->Calls().back(); };
    EXPECT_EQ(last(1), "Play:Highlighted");
    EXPECT_EQ(last(0), "Play:Normal");
    EXPECT_EQ(last(5), "Play:Normal");
    panel->ButtonInteractableCategoryButtons(false);
    EXPECT_EQ(last(1), "Play:Disabled");
    EXPECT_FALSE(panel->selectorButtons[3]->button->Interactable());

    panel->ButtonVoiceMakerInfoPopup();
    run->RunSeconds(1.0);
    ASSERT_TRUE(PopupOpen());
    EXPECT_EQ(Popup()->headerText->text, "语音制作");
    ASSERT_EQ(Popup()->messages.size(), 4u);
    EXPECT_EQ(Popup()->messages[3], "在游戏中，小球会用你的声音代替它自己的声音。");
}

// The recording indicator picks its first targets in its first frame and then drifts between
// the template's saturations and colours on a private copy of its image's material.
TEST_F(VoicemakerTest, RecordMarkerShimmersWithinItsRanges) {
    VoicemakerPanelController* panel = OpenPanel();
    ASSERT_NE(panel, nullptr);
    engine::GameObject* markerObject = panel->transform()->Find("Marker")->gameObject();
    markerObject->SetActive(true);
    auto* marker = markerObject->GetComponent<RecordMarker>();
    ASSERT_NE(marker, nullptr);
    run->RunFrames(2);
    ASSERT_NE(marker->MaterialCopy(), nullptr);
    for (int frame = 0; frame < 120; ++frame) {
        run->Step();
        const float sat = marker->MaterialCopy()->GetFloat("_Sat");
        ASSERT_GE(sat, marker->minSat - 1e-5f);
        ASSERT_LE(sat, marker->maxSat + 1e-5f);
        const engine::Color c = marker->MaterialCopy()->GetColor("_Color");
        ASSERT_GE(c.g, marker->minColor.g - 1e-5f);
        ASSERT_LE(c.g, marker->maxColor.g + 1e-5f);
        ASSERT_EQ(markerObject->GetComponent<engine::Image>()->color.g, c.g);
    }
}

}  // namespace
}  // namespace tilehop
