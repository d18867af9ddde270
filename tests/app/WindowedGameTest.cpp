// The game in a window on a private Xvfb display (Mesa's software renderer): what the first
// level looks like, a person's taps as window events, closing the window and Escape mid-run.
// Skipped when Xvfb is not installed.
#include <gtest/gtest.h>

#if TILEHOP_HAS_WINDOW
#include <SDL2/SDL.h>
#include <sys/wait.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "AudioContent.h"
#include "WindowedGameFixture.h"
#include "app/HeadlessGame.h"
#include "app/RunSession.h"
#include "audio/ToneLevel.h"
#include "core/gui/GuiPanelDataContainer.h"
#include "core/save/FixKeyEncryptor.h"
#include "engine/audio/Audio.h"
#include "engine/headless/HeadlessRunner.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/io/Application.h"
#include "engine/io/TempDir.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/scene/World.h"
#include "engine/sdl/Screenshot.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/ball/BallController.h"
#include "gameplay/hud/IngameGuiManager.h"
#include "gameplay/hud/IngameGuiPanel.h"
#include "gameplay/hud/TapIndicatorImage.h"
#include "gameplay/run/GameController.h"
#include "gameplay/run/GameInputController.h"
#include "gameplay/run/autoplay/AutoPlayer.h"
#include "visuals/environment/EnvironmentManager.h"

namespace tilehop {

namespace {

using namespace windowedgame;

// Whether the pixel is the colour c as lighting shades it: c times one brightness factor
// (0.35 to 1.4, clamped to white) within a small tolerance per channel.
bool Shows(const uint8_t* px, const engine::Color& c) {
    const float rgb[3] = {px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f};
    const float want[3] = {c.r, c.g, c.b};
    const int brightest = static_cast<int>(std::max_element(want, want + 3) - want);
    const float k = rgb[brightest] / want[brightest];
    if (k < 0.35f || k > 1.4f) return false;
    for (int i = 0; i < 3; ++i) {
        if (std::abs(std::min(1.0f, want[i] * k) - rgb[i]) > 0.06f) return false;
    }
    return true;
}

// Share of the pixels in [x0, x1) × [y0, y1) (fractions of the size, y from the bottom)
// showing the colour.
double Share(const testpng::Image& img, const engine::Color& c, double x0, double x1, double y0, double y1) {
    int hits = 0, all = 0;
    for (int y = static_cast<int>(y0 * img.height); y < static_cast<int>(y1 * img.height); ++y) {
        for (int x = static_cast<int>(x0 * img.width); x < static_cast<int>(x1 * img.width); ++x) {
            ++all;
            if (Shows(img.At(x, y), c)) ++hits;
        }
    }
    return all > 0 ? static_cast<double>(hits) / all : 0.0;
}

engine::Color MaterialColor(const char* asset) {
    std::shared_ptr<engine::Material> m = engine::Material::LoadAsset(asset);
    return m ? m->GetColor("_Color") : engine::Color{};
}

class WindowedGameTest : public WindowedGameFixture {
  protected:
    // Taps Space every frame until the run plays; false when it did not within the seconds.
    bool TapUntilPlaying(double seconds) {
        return StepUntil(
            [&] {
                Push(Key(true, SDL_SCANCODE_SPACE));
                Push(Key(false, SDL_SCANCODE_SPACE));
                return Playing();
            },
            seconds);
    }
};

TEST_F(WindowedGameTest, TheFirstLevelShowsItsTrackAndTheBallWhileTheCameraFollows) {
    WindowedOptions options;
    options.demo = true;
    options.screenshotPath = saves.Path() + "/at3.png";
    options.screenshotAt = 3.0;
    Open(options);
    ASSERT_TRUE(StepUntil([&] { return game->ScreenshotTaken(); }, 4.0)) << err.str();
    EXPECT_TRUE(Playing()) << "three seconds in, the run is on";
    ASSERT_TRUE(StepUntil([&] { return game->Elapsed() >= 4.0; }, 2.0));
    const std::string later = saves.Path() + "/at4.png";
    ASSERT_TRUE(engine::Screenshot::Capture(later));

    const testpng::Image a = LoadPng(options.screenshotPath), b = LoadPng(later);
    ASSERT_TRUE(a.ok()) << a.error;
    ASSERT_TRUE(b.ok()) << b.error;
    ASSERT_EQ(a.width, 480);
    ASSERT_EQ(a.height, 270);
    const engine::Color tile = MaterialColor("Prefabs/Materials/Tiles/Basic");
    const engine::Color ball = MaterialColor("Prefabs/Materials/Balls/Blob");
    ASSERT_GT(tile.r, 0.0f);
    ASSERT_GT(ball.b, 0.0f);
    for (const testpng::Image* img : {&a, &b}) {
        EXPECT_GT(Share(*img, tile, 0.25, 0.75, 0.0, 0.5), 0.02) << "tiles in the lower middle";
        EXPECT_GT(Share(*img, ball, 0.0, 1.0, 0.0, 1.0), 0.001) << "the ball";
        EXPECT_LT(Share(*img, ball, 0.0, 1.0, 0.0, 1.0), 0.05) << "the ball colour does not fill the picture";
        EXPECT_GT(Share(*img, ball, 0.35, 0.65, 0.3, 0.7), 0.002) << "the camera keeps the ball near the middle";
    }
    int differing = 0;
    for (size_t i = 0; i + 3 < a.rgba.size(); i += 4) {
        if (std::abs(a.rgba[i] - b.rgba[i]) + std::abs(a.rgba[i + 1] - b.rgba[i + 1]) +
                std::abs(a.rgba[i + 2] - b.rgba[i + 2]) >
            30) {
            ++differing;
        }
    }
    EXPECT_GT(differing, a.width * a.height / 30) << "a second later the camera has moved on";
}

// Each theme's first level stands on its theme's ground, dressed with its decorations, with the
// background travelling with the ball: the camera's clear colour (the void) hardly shows.
TEST_F(WindowedGameTest, EachThemesFirstLevelShowsItsGroundAndBackground) {
    struct Case {
        const char* theme;
        const char* ground;
        GameRunOptions::RunKind kind;
        int32_t pack;
        const char* levelName;
    };
    const Case cases[] = {
        // The tutorial opens with its popup over the picture: its first level after that.
        {"Laboratory", "Environment/Materials/Laboratory Floor", GameRunOptions::RunKind::Stage, 0, ""},
        {"Jungle", "Environment/Materials/Jungle Grass", GameRunOptions::RunKind::Stage, 1, ""},
        {"Computer", "Environment/Materials/Computer Board", GameRunOptions::RunKind::TestLevel, 0, "Level_2_0"},
        {"Office", "Environment/Materials/Office Wood", GameRunOptions::RunKind::TestLevel, 0, "Level_3_0"},
        {"Kidsroom", "Environment/Materials/Kidsroom Carpet", GameRunOptions::RunKind::TestLevel, 0, "Level_4_0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.theme);
        run.kind = c.kind;
        run.pack = c.pack;
        run.level = c.pack == 0 ? 1 : 0;
        run.levelName = c.levelName;
        WindowedOptions options;
        options.demo = true;
        options.screenshotPath = saves.Path() + "/" + c.theme + ".png";
        options.screenshotAt = 3.0;
        Open(options);
        ASSERT_TRUE(StepUntil([&] { return game->ScreenshotTaken(); }, 4.0)) << err.str();
        if (const char* copy = std::getenv("TILEHOP_THEME_SHOTS")) {
            engine::Screenshot::Capture(std::string(copy) + "/" + c.theme + ".png");
        }

        const EnvironmentManager* environment = EnvironmentManager::Instance();
        ASSERT_NE(environment, nullptr);
        ASSERT_NE(environment->GetBackground(), nullptr);
        EXPECT_FALSE(environment->Grounds().empty());
        EXPECT_GT(environment->EnvironmentItems().size(), 10u);
        const BallController* balls = GameController::Instance()->ballController.Get();
        ASSERT_TRUE(balls != nullptr && balls->ball);
        const engine::Vector3 ball = balls->ball->transform()->Position();
        const engine::Vector3 background = environment->GetBackground()->transform()->Position();
        EXPECT_FLOAT_EQ(background.x, ball.x) << "the background travels with the ball";
        EXPECT_FLOAT_EQ(background.z, ball.z);

        const testpng::Image img = LoadPng(options.screenshotPath);
        ASSERT_TRUE(img.ok()) << img.error;
        const engine::Color ground = MaterialColor(c.ground);
        ASSERT_GT(ground.r + ground.g + ground.b, 0.0f);
        EXPECT_GT(Share(img, ground, 0.0, 1.0, 0.0, 1.0), 0.2) << "the theme's ground covers the picture";
        const engine::Camera* camera = engine::Camera::Main();
        ASSERT_NE(camera, nullptr);
        EXPECT_LT(Share(img, camera->backgroundColor, 0.0, 1.0, 0.0, 0.8), 0.05) << "no void around the track";
        game.reset();
    }
}

TEST_F(WindowedGameTest, TapsPushedAsWindowEventsFinishTheLevelWithTheHeadlessResultAndATapPlaysAgain) {
    // Headless, the oracle plays; the frames in which its taps went down are noted.
    std::set<int64_t> tapFrames;
    RunResult headless;
    const std::string headlessSaves = saves.Path() + "/headless";
    {
        GameRunOptions options = run;
        options.saveDir = headlessSaves;
        engine::Application::SetDataPath(options.assetsDir.empty() ? engine::Application::DataPath()
                                                                   : options.assetsDir);
        engine::Application::SetPersistentDataPath(headlessSaves);
        engine::World world;
        HeadlessGame::RegisterGame(world);
        engine::HeadlessRunner runner(world, kStep);
        runner.Backend().SetRenderHook([&](engine::World&) {
            if (engine::Input::GetButtonDown(GameInputController::JumpButton))
                tapFrames.insert(engine::Time::FrameCount());
        });
        std::string error;
        auto payload = RunSession::PayloadFor(options, error);
        ASSERT_TRUE(payload) << error;
        RunSession session(runner, nullptr);
        session.Load(payload);
        OraclePlayer oracle;
        headless = session.RunUntilEnd(oracle, 120.0);
    }
    ASSERT_TRUE(headless.Finished()) << headless.ResultLine();
    ASSERT_GT(tapFrames.size(), 4u);

    // In the window a person plays: the same taps as key and mouse events, Space and the left
    // button by turns.
    Open();
    int taps = 0;
    std::vector<SDL_Event> releases;
    while (game->RunsEnded() == 0 && game->Elapsed() < 120.0) {
        for (const SDL_Event& e : releases) Push(e);
        releases.clear();
        if (tapFrames.count(engine::Time::FrameCount() + 1) != 0) {
            const bool key = taps++ % 2 == 0;
            Push(key ? Key(true, SDL_SCANCODE_SPACE) : Click(true));
            releases.push_back(key ? Key(false, SDL_SCANCODE_SPACE) : Click(false));
        }
        ASSERT_TRUE(game->Step());
    }
    EXPECT_EQ(taps, static_cast<int>(tapFrames.size()));
    ASSERT_EQ(game->RunsEnded(), 1);
    EXPECT_EQ(game->LastResult().ResultLine(), headless.ResultLine());
    EXPECT_NE(out.str().find(headless.ResultLine() + "\n"), std::string::npos);

    // Only the end of a run writes the run's progress.
    const std::string saved = ReadFile(saves.Path() + "/Save/InGameSaveData");
    EXPECT_EQ(saved, ReadFile(headlessSaves + "/Save/InGameSaveData"));

    // A tap right after the end is not taken; one a second later plays the level again.
    auto tap = [&] {
        Push(Key(true, SDL_SCANCODE_SPACE));
        ASSERT_TRUE(game->Step());
        Push(Key(false, SDL_SCANCODE_SPACE));
        ASSERT_TRUE(game->Step());
    };
    tap();
    EXPECT_EQ(game->RunsLoaded(), 1);
    ASSERT_TRUE(StepFor(1.0));
    tap();
    EXPECT_EQ(game->RunsLoaded(), 2);
    ASSERT_TRUE(StepUntil(
        [] {
            GameController* c = GameController::Instance();
            return c != nullptr && c->InitializationDone();
        },
        5.0));
    EXPECT_EQ(GameController::Instance()->state, GameState::Initialized);
}

TEST_F(WindowedGameTest, ClosingTheWindowOrEscapeMidRunEndsThePlayAndSavesNoPartialResult) {
    struct Case {
        const char* name;
        SDL_Event event;
    };
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    for (const Case& c : {Case{"close", quit}, Case{"escape", Key(true, SDL_SCANCODE_ESCAPE)}}) {
        SCOPED_TRACE(c.name);
        WindowedOptions options;
        options.demo = true;
        Open(options);
        ASSERT_TRUE(StepUntil([] { return Playing(); }, 5.0)) << err.str();
        ASSERT_TRUE(StepFor(1.0));
        ASSERT_TRUE(Playing());
        const std::string before = ReadFile(saves.Path() + "/Save/InGameSaveData");
        ASSERT_FALSE(before.empty()) << "the save starts fresh on the first frames";
        Push(c.event);
        int frames = 0;
        while (game->Step() && frames < 30) ++frames;
        EXPECT_LT(frames, 30) << "the frame loop ended";
        EXPECT_FALSE(game->Step());
        EXPECT_EQ(game->RunsEnded(), 0);
        game.reset();
        EXPECT_EQ(ReadFile(saves.Path() + "/Save/InGameSaveData"), before);
    }
}

// Without valid cipher settings the window says that nothing is saved, in its top left
// corner on every frame (the whole reason goes to stderr); with them there is no notice.
TEST_F(WindowedGameTest, WithoutCipherSettingsTheWindowShowsThatSavingIsOff) {
    const engine::Color notice{1.0f, 0.85f, 0.1f, 1.0f};
    auto cornerShare = [&](const char* name) {
        EXPECT_TRUE(StepFor(0.5));
        const std::string shot = saves.Path() + "/" + name + ".png";
        EXPECT_TRUE(engine::Screenshot::Capture(shot));
        const testpng::Image img = LoadPng(shot);
        EXPECT_TRUE(img.ok()) << img.error;
        return img.ok() ? Share(img, notice, 0.0, 0.7, 0.9, 1.0) : 0.0;
    };
    ::setenv(FixKeyEncryptor::kKeyVariable, "not hex", 1);
    FixKeyEncryptor::Reload();
    Open();
    const double with = cornerShare("with");
    EXPECT_NE(game->Notice().find("Saving is off"), std::string::npos);
    EXPECT_NE(err.str().find("tilehop: saving is off: the save cipher settings"), std::string::npos) << err.str();
    game.reset();
    ::unsetenv(FixKeyEncryptor::kKeyVariable);
    FixKeyEncryptor::Reload();

    err.str("");
    Open();
    const double without = cornerShare("without");
    EXPECT_TRUE(game->Notice().empty());
    EXPECT_EQ(err.str().find("saving is off"), std::string::npos);
    EXPECT_GT(with - without, 0.01) << with << " " << without;
}

// The game binary under the test's display: a window, closed after two seconds (as with
// the close button), exits with 0 and prints no result for the cut-off run.
TEST_F(WindowedGameTest, TheGameBinaryOpensAWindowAndExitsWithZeroWhenItIsClosed) {
    const BinaryRun game = RunGameBinary("--player oracle --quit-after 2");
    ASSERT_TRUE(WIFEXITED(game.status)) << game.text;
    EXPECT_EQ(WEXITSTATUS(game.status), 0) << game.text;
    EXPECT_NE(game.text.find("playing in a window"), std::string::npos) << game.text;
    EXPECT_EQ(game.text.find("RESULT"), std::string::npos) << game.text;
}

// The HUD over the run: a click on its pause button freezes the run (the click is no jump)
// and Escape then leaves the game.
TEST_F(WindowedGameTest, TheHudsPauseButtonPausesWithoutAJumpAndEscapeLeaves) {
    Open();
    ASSERT_TRUE(TapUntilPlaying(8.0)) << err.str();
    tilehop::IngameGuiManager* gui = tilehop::IngameGuiManager::Ingame();
    ASSERT_NE(gui, nullptr);
    auto* hud = dynamic_cast<tilehop::IngameGuiPanel*>(
        gui->GetLoadedPanelWithId(tilehop::IngameGuiManager::kIngamePanel)->panel.Get());
    ASSERT_NE(hud, nullptr);
    ASSERT_TRUE(StepUntil([&] { return !hud->runningAnimation && hud->pauseButton.Get() != nullptr; }, 3.0));
    ASSERT_TRUE(StepFor(0.6));  // taps are on again
    engine::RectTransform* button = engine::RectTransform::Of(hud->pauseButton->gameObject());
    engine::Canvas* canvas = engine::Canvas::Of(hud->gameObject());
    ASSERT_NE(canvas, nullptr);
    // The button's centre: anchored to the top right corner, at its anchored position.
    const float scale = canvas->ScaleFactor();
    const engine::Vector2 anchored = button->AnchoredPosition();
    const engine::Vector2 pixel(static_cast<float>(engine::Screen::Width()) + anchored.x * scale,
                                static_cast<float>(engine::Screen::Height()) + anchored.y * scale);
    int jumps = 0;
    GameController::Instance()->ballController->onBallAction.Add([&](BallAction action) {
        if (action.action == BallActionType::JumpForward || action.action == BallActionType::JumpUp) ++jumps;
    });
    SDL_Event down = Click(true), up = Click(false);
    down.button.x = up.button.x = static_cast<int>(pixel.x);
    down.button.y = up.button.y = static_cast<int>(static_cast<float>(engine::Screen::Height()) - pixel.y);
    Push(down);
    ASSERT_TRUE(StepFor(0.05));
    Push(up);
    ASSERT_TRUE(StepFor(0.3));
    EXPECT_EQ(engine::Time::TimeScale(), 0.0f);
    EXPECT_TRUE(hud->contiue->ActiveSelf());
    EXPECT_EQ(jumps, 0) << pixel.x << "," << pixel.y << " screen " << engine::Screen::Width() << "x"
                        << engine::Screen::Height() << " interactable " << hud->pauseButton->IsInteractable();
    Push(Key(true, SDL_SCANCODE_ESCAPE));
    Push(Key(false, SDL_SCANCODE_ESCAPE));
    EXPECT_FALSE(StepFor(3.0)) << "Escape leaves the game";
    engine::Time::SetTimeScale(1.0f);
}

// Every tap during play ripples where it went down: green rings on a tap within the ball's
// window, red ones off it, over the run and under nothing else of the HUD.
TEST_F(WindowedGameTest, ATapRipplesGreenOnTheBeatAndRedOffIt) {
    // A window of 960 × 540, where the interface (fitting its 1080 × 1920 reference) scales
    // by 0.28.
    constexpr int kW = 960, kH = 540;
    Open({}, kW, kH);
    ASSERT_TRUE(TapUntilPlaying(8.0)) << err.str();
    GameController::Instance()->ballController->SetDebugInvincible(true);
    ASSERT_TRUE(StepFor(0.6));
    TapIndicatorImage* indicator = TapIndicatorImage::Instance();
    ASSERT_NE(indicator, nullptr);
    // In the dark lower right, away from the track and the HUD's texts.
    const int x = 880, y = 460;
    auto dominant = [](const uint8_t* px, int channel) {
        const int other1 = px[(channel + 1) % 3], other2 = px[(channel + 2) % 3];
        return px[channel] > 110 && px[channel] > other1 + 60 && px[channel] > other2 + 60;
    };
    auto count = [&](const testpng::Image& img, int channel) {
        int n = 0;
        for (int py = kH - y - 50; py < kH - y + 50; ++py)
            for (int px = x - 50; px < x + 50; ++px) n += dominant(img.At(px, py), channel) ? 1 : 0;
        return n;
    };
    const char* copy = std::getenv("TILEHOP_RIPPLE_SHOTS");
    int seen[2] = {0, 0};  // red, green
    for (int tap = 0; tap < 24 && (seen[0] == 0 || seen[1] == 0); ++tap) {
        const std::string before = saves.Path() + "/before.png";
        ASSERT_TRUE(engine::Screenshot::Capture(before));
        if (tap == 0) {
            // The HUD over the run: the coin count (yellow, right of its icon) at the top left and
            // the progress in percent (white) at the top middle.
            const testpng::Image hud = LoadPng(before);
            ASSERT_TRUE(hud.ok());
            int coins = 0, progress = 0;
            for (int py = kH - 30; py < kH; ++py) {
                for (int px = 26; px < 150; ++px) {
                    const uint8_t* p = hud.At(px, py);
                    coins += p[0] > 200 && p[1] > 170 && p[2] < 150 ? 1 : 0;
                }
                for (int px = kW / 2 - 50; px < kW / 2 + 50; ++px) {
                    const uint8_t* p = hud.At(px, py);
                    progress += p[0] > 230 && p[1] > 230 && p[2] > 230 ? 1 : 0;
                }
            }
            EXPECT_GT(coins, 8) << "the coin count";
            EXPECT_GT(progress, 25) << "the progress";
        }
        SDL_Event down = Click(true), up = Click(false);
        down.button.x = up.button.x = x;
        down.button.y = up.button.y = y;
        Push(down);
        ASSERT_TRUE(game->Step());
        Push(up);
        ASSERT_TRUE(StepFor(0.25));
        ASSERT_TRUE(indicator->Running()) << "tap " << tap;
        const bool green = indicator->Material()->GetColor("_Color") == engine::Color::Green();
        const std::string shot = saves.Path() + "/ripple.png";
        ASSERT_TRUE(engine::Screenshot::Capture(shot));
        if (copy != nullptr && seen[green ? 1 : 0] == 0)
            engine::Screenshot::Capture(std::string(copy) + (green ? "/green.png" : "/red.png"));
        const testpng::Image a = LoadPng(before), b = LoadPng(shot);
        ASSERT_TRUE(a.ok() && b.ok());
        const int want = green ? 1 : 0, other = green ? 0 : 1;
        EXPECT_GT(count(b, want) - count(a, want), 40) << (green ? "green" : "red") << " rings at the tap " << tap;
        EXPECT_LE(count(b, other), count(a, other) + 5) << "and nothing of the other colour";
        ++seen[want];
        ASSERT_TRUE(StepFor(0.9 + 0.05 * tap));  // the ripple has faded; the next tap falls elsewhere on the beat
    }
    EXPECT_GT(seen[0], 0) << "no tap off the beat";
    EXPECT_GT(seen[1], 0) << "no tap on the beat";
}

// The window's sound output (SDL's disk driver) of a few seconds of a run holds the first
// cut's bass note and the coin sound where the coin was picked up.
TEST_F(WindowedGameTest, TheRunIsHeardOnTheSoundOutput) {
    const std::string raw = saves.Path() + "/out.raw";
    ScopedEnv env;
    env.Set("TILEHOP_AUDIO", nullptr);
    env.Set("SDL_AUDIODRIVER", "disk");
    env.Set("SDL_DISKAUDIOFILE", raw.c_str());
    WindowedOptions options;
    options.demo = true;
    Open(options);
    ASSERT_FALSE(engine::Audio::Output().IsHeadless());
    engine::Audio::Calls().SetEnabled(true);
    ASSERT_TRUE(StepFor(6.0)) << err.str();
    auto cuts = engine::Audio::Calls().Find("pool", "play", "Music");
    auto sounds = engine::Audio::Calls().Find("pool", "play", "Sound");
    std::string coinId;
    for (const engine::AudioCall* load : engine::Audio::Calls().Find("pool", "load", "Sound")) {
        if (load->args.find("Game_PickUp_Coin") != std::string::npos) coinId = load->result;
    }
    int64_t coinFrame = -1;
    for (const engine::AudioCall* play : sounds) {
        if (coinFrame < 0 && play->args.substr(0, play->args.find(',')) == coinId) coinFrame = play->targetFrame;
    }
    // Leaving the game releases the music, sound and voice pools, then the window's output (the
    // log grows: keep what is read of it).
    const bool heardMusic = !cuts.empty();
    const int64_t firstCutFrame = heardMusic ? cuts[0]->targetFrame : 0;
    cuts.clear();
    const size_t before = engine::Audio::Calls().Entries().size();
    game.reset();
    std::vector<std::string> quit;
    for (size_t i = before; i < engine::Audio::Calls().Entries().size(); ++i) {
        const engine::AudioCall& c = engine::Audio::Calls().Entries()[i];
        if (c.op == "release" || c.op == "close") quit.push_back(c.area + " " + c.subject + " " + c.op);
    }
    EXPECT_EQ(quit, (std::vector<std::string>{"pool Music release", "pool Sound release", "pool Voice release",
                                              "output  close"}));
    engine::Audio::Calls().SetEnabled(false);
    engine::Audio::Close();
    ASSERT_TRUE(heardMusic) << "no music";
    ASSERT_GE(coinFrame, 0) << "no coin picked up";

    std::ifstream in(raw, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<float> s(bytes.size() / sizeof(float));
    std::memcpy(s.data(), bytes.data(), s.size() * sizeof(float));
    // The file starts with the silence SDL wrote before our first callback (less than a beat).
    // On a loaded machine the first cut's start can reach the mixer after its opening was
    // rendered; it then starts skipped forward, in time. So the lead is taken from the second
    // kick onset heard (a whole beat of the cut whichever way it started): the beat of the
    // cut it falls on is the one that leaves less than a beat of lead.
    std::vector<int64_t> onsets;
    for (size_t i = 1; i < s.size() / 2 && onsets.size() < 2; ++i) {
        if (s[2 * i] - s[2 * i - 2] > 0.5 * audiogen::kMusicKick) onsets.push_back(static_cast<int64_t>(i));
    }
    ASSERT_EQ(onsets.size(), 2u) << "no kicks";
    const int64_t kick = onsets[1];
    int64_t lead = -1;
    for (int beat = 0; beat < audiogen::kBeatsPerCut && lead < 0; ++beat) {
        const int64_t candidate = kick - firstCutFrame - audiogen::BeatFrame(beat);
        if (candidate >= 0 && candidate < audiogen::BeatFrame(1)) lead = candidate;
    }
    ASSERT_GE(lead, 0) << "no beat of the first cut fits the kick at " << kick << " (cut at " << firstCutFrame << ")";
    const double bass = testutil::PowerAt(s, kick + 6000, 9600, 82.406889);
    const double other = testutil::PowerAt(s, kick + 6000, 9600, 82.406889 * std::pow(2.0, 3.0 / 12.0));
    EXPECT_GT(bass, 4.0 * other) << "the first cut's bass note";
    const int64_t coin = coinFrame + lead;
    ASSERT_LT(2 * static_cast<size_t>(coin + 4800), s.size());
    EXPECT_GT(testutil::PowerAt(s, coin + 200, 2400, 987.77), 10.0 * testutil::PowerAt(s, coin - 2600, 2400, 987.77))
        << "the coin";
}

}  // namespace

}  // namespace tilehop

#endif
