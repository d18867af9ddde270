// The voice maker in a window on a private Xvfb display, with SDL's disk driver as the sound
// card: its capture input is a raw file (SDL_DISKAUDIOFILEIN). The panel shows its texts; a
// click on its record button records the file's voice and writes the voice file. Skipped
// when Xvfb is not installed.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <SDL2/SDL.h>
#include <sys/stat.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <string>
#include <vector>

#include "WindowedGameFixture.h"
#include "app/WindowedGame.h"
#include "audio/sources/AudioDatabase.h"
#include "audio/voice/VoiceFiles.h"
#include "audio/voice/VoicemakerPanelController.h"
#include "core/gui/GuiPanelDataContainer.h"
#include "core/gui/GuiPanelManager.h"
#include "engine/audio/Audio.h"
#include "engine/audio/AudioCapture.h"
#include "engine/audio/WavReader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/sdl/Screenshot.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "platform/localization/Localization.h"
#include "platform/permissions/Permissions.h"

namespace tilehop {

namespace {

using Varel::GuiManager::GuiPanelManager;
using windowedgame::LoadPng;
using windowedgame::ScopedEnv;

// Exactly half of the 1280 x 720 reference resolution that AddInterface sets, so one canvas unit
// is half a pixel on both axes.
constexpr int kWidth = 640, kHeight = 360;

// Makes a child that covers its parent: the anchors sit on opposite corners, so a size delta of
// zero means exactly the parent's size, and it follows when the parent is resized.
engine::Transform* Stretched(engine::World& world, const char* name, engine::Transform* parent) {
    engine::GameObject* go = world.CreateGameObject(name);
    go->transform()->SetParent(parent, false);
    engine::RectTransform* rt = engine::RectTransform::Of(go);
    rt->SetAnchorMin({0, 0});
    rt->SetAnchorMax({1, 1});
    rt->SetSizeDelta({0, 0});
    return go->transform();
}

class WindowedVoicemakerTest : public windowedgame::WindowedGameFixture {
  protected:
    void SetUp() override {
        WindowedGameFixture::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to stop by
        // itself.
        if (IsSkipped()) return;
        platform::Localization::Shared().SetLanguage("zh-CHS");
        step = 0.0;  // real time, as the disk driver's capture runs
    }
    void TearDown() override {
        // The game goes first, while the audio output is still open. The permission script is set
        // through a static call, so it is replaced here to keep the test's Granted from reaching
        // later tests.
        game.reset();
        engine::Audio::Close();
        platform::Permissions::UseScript(platform::PermissionScript::GrantOnRequest);
        WindowedGameFixture::TearDown();
    }
    // Builds the canvas and panel manager in the running game's world, so Open must have succeeded
    // before it is called. The returned manager belongs to its game object; callers only borrow
    // it.
    GuiPanelManager* AddInterface() {
        engine::World& world = game->GetWorld();
        engine::GameObject* root = world.CreateGameObject("Gui");
        root->AddComponent<engine::Canvas>()->sortingOrder = 10;  // over the run's HUD
        auto* scaler = root->AddComponent<engine::CanvasScaler>();
        scaler->uiScaleMode = engine::CanvasScaler::ScaleMode::ScaleWithScreenSize;
        scaler->referenceResolution = {1280.0f, 720.0f};
        // At 640 x 360 the width and height ratios are both 0.5, so the scale is 0.5 whatever the
        // match value.
        scaler->matchWidthOrHeight = 0.5f;
        world.CreateGameObject("EventSystem")->AddComponent<engine::EventSystem>();
        engine::Transform* panels = Stretched(world, "Panels", root->transform());
        engine::Transform* popups = Stretched(world, "Popups", root->transform());
        auto* manager = root->AddComponent<GuiPanelManager>();
        manager->panelRoot = panels;
        manager->popupRoot = popups;
        return manager;
    }
};

// The microphone input: 0.2 s of silence, then a 660 Hz tone (peak 0.4) to the end.
void WriteMicrophoneInput(const std::string& path) {
    // Four seconds of mono at 48000 samples a second; the tone starts at sample 9600, which is 0.2
    // s.
    std::vector<float> s(4 * 48000, 0.0f);
    for (size_t i = 9600; i < s.size(); ++i)
        s[i] = 0.4f * static_cast<float>(std::sin(2.0 * M_PI * 660.0 * i / 48000.0));
    // Bare 32-bit floats with no header. The stream closes on return, so the file is complete
    // before the sound driver opens it.
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(s.data()), static_cast<std::streamsize>(s.size() * sizeof(float)));
}

TEST_F(WindowedVoicemakerTest, RecordingThroughThePanelWritesTheVoiceFile) {
    const std::string input = saves.Path() + "/mic.raw";
    WriteMicrophoneInput(input);
    ScopedEnv env;
    // The environment must be in place before Open, because SDL reads these variables when its
    // audio starts.
    env.Set("TILEHOP_AUDIO", nullptr);
    env.Set("SDL_AUDIODRIVER", "disk");
    env.Set("SDL_DISKAUDIOFILE", (saves.Path() + "/out.raw").c_str());
    env.Set("SDL_DISKAUDIOFILEIN", input.c_str());
    platform::Permissions::UseScript(platform::PermissionScript::Granted);
    Open({}, kWidth, kHeight);
    // Without the disk device the recording would not come from the prepared file, so the driver
    // is checked before anything relies on it.
    ASSERT_FALSE(engine::Audio::Output().IsHeadless());
    EXPECT_STREQ(engine::AudioCapture::Backend().Name(), "sdl:disk");
    ASSERT_TRUE(StepFor(1.0));
    ASSERT_NE(AudioDatabase::Instance(), nullptr) << "the run's audio rows";
    GuiPanelManager* manager = AddInterface();
    ASSERT_TRUE(game->Step());
    manager->OpenPanel(VoicemakerPanelController::kPanelId);
    ASSERT_TRUE(StepFor(1.5));
    auto* panel = dynamic_cast<VoicemakerPanelController*>(
        manager->GetLoadedPanelWithId(VoicemakerPanelController::kPanelId)->panel.Get());
    ASSERT_NE(panel, nullptr);
    // The panel must be at rest, or the fixed pixel positions below could miss the button.
    ASSERT_FALSE(panel->runningAnimation);
    EXPECT_EQ(panel->defaultVoiceType, VoiceType::Jump001);

    const std::string shot = saves.Path() + "/voicemaker.png";
    ASSERT_TRUE(engine::Screenshot::Capture(shot));
    if (const char* copy = std::getenv("TILEHOP_VOICEMAKER_SHOT")) engine::Screenshot::Capture(copy);
    const testpng::Image img = LoadPng(shot);
    ASSERT_TRUE(img.ok()) << img.error;
    // The record button (-345, -215 units of 1280 x 720) is red.
    const int rx = kWidth / 2 - 345 * kWidth / 1280, ry = kHeight / 2 - 215 * kHeight / 720;
    // In whole numbers rx is 320 - 172 = 148 and ry is 180 - 107 = 73. Picture rows count from the
    // bottom, so the pixel read is (118, 73).
    const uint8_t* red = img.At(rx - 30, ry);
    EXPECT_GT(red[0], 150);
    EXPECT_LT(red[1], 100);

    // The click counts rows from the top, so 360 - 73 = 287 is the same spot that was just found
    // red.
    ClickAt(rx - 30, kHeight - ry);
    ASSERT_TRUE(StepFor(0.8));
    EXPECT_EQ(panel->GetState(), VoicemakerPanelController::State::Recording);
    if (const char* copy = std::getenv("TILEHOP_VOICEMAKER_SHOT")) {
        engine::Screenshot::Capture(std::string(copy) + ".recording.png");
    }
    // No second click is made: about 3.3 s after the first one the recording must have ended by
    // itself, within the 4 s of input.
    ASSERT_TRUE(StepFor(2.5));
    if (const char* copy = std::getenv("TILEHOP_VOICEMAKER_SHOT")) {
        engine::Screenshot::Capture(std::string(copy) + ".recorded.png");
    }
    EXPECT_EQ(panel->GetState(), VoicemakerPanelController::State::Stopped);

    const std::string file = VoiceFiles::PathOf(VoiceType::Jump001);
    // The voice file lands in the test's own save folder.
    ASSERT_EQ(file, saves.Path() + "/Voice/Jump001.wav");
    auto voice = engine::WavReader::ReadFile(file);
    ASSERT_TRUE(voice.has_value()) << "no voice file";
    EXPECT_EQ(voice->channels, 1);
    EXPECT_EQ(voice->frequency, 48000);
    // 4800 frames are 0.1 s at 48000 a second.
    EXPECT_GT(voice->frames, 4800) << "the tone was heard";
    // The microphone's clip holds int(clipSize) + 2 s; the recording stops on game time, so a
    // loaded machine records longer in real time, but never past the clip.
    EXPECT_LE(voice->frames, (static_cast<int>(panel->ClipSize()) + 2) * 48000);
    // The input peaks at 0.4, so a peak above 0.99 shows that the samples were scaled up, by about
    // 2.5, before they were written.
    float peak = 0.0f;
    for (float v : voice->samples) peak = std::max(peak, std::fabs(v));
    EXPECT_GT(peak, 0.99f) << "normalised";
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    // The mask drops the file type bits; what remains must be read and write for the owner alone.
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_TRUE(VoiceFiles::IsRecorded(VoiceType::Jump001));
}

}  // namespace

}  // namespace tilehop

#endif
