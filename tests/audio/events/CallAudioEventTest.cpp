#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "audio/AudioSceneFixture.h"
#include "audio/events/AudioEvents.h"
#include "audio/events/CallAudioEvent.h"
#include "audio/events/IAudioRunHost.h"
#include "audio/events/IMenuAudioHost.h"
#include "core/gui/GuiAnimatorControlledByPanel.h"
#include "core/gui/GuiPanelDataContainer.h"
#include "core/gui/GuiPanelManager.h"
#include "core/util/IDisplayPreloader.h"
#include "engine/anim/Animator.h"
#include "engine/render/ParticleSystem.h"

namespace tilehop {
namespace {

using Varel::GuiManager::GuiAnimatorControlledByPanel;
using Varel::GuiManager::GuiPanelData;
using Varel::GuiManager::GuiPanelManager;

class GameHere : public engine::Component, public IAudioRunHost {
    ENGINE_COMPONENT(GameHere)
  public:
    engine::Event<> e;
    engine::Event<bool> b;
    engine::Event<CharacterId> c;
    engine::Event<MusicType> m;
    engine::Event<>& AudioInitializedEvent() override { return e; }
    engine::Event<CharacterId>& AudioBallAppearedEvent() override { return c; }
    engine::Event<>& AudioGameStartedEvent() override { return e; }
    engine::Event<bool>& AudioGameEndedEvent() override { return b; }
    engine::Event<bool>& AudioPickupEvent() override { return b; }
    engine::Event<>& AudioCheckpointEvent() override { return e; }
    engine::Event<MusicType>& AudioMusicSelectedEvent() override { return m; }
    engine::Event<>& AudioGameWillExitEvent() override { return e; }
    engine::Event<BallAction>* AudioBallActionEvent() override { return nullptr; }
    bool AudioIsRestarted() const override { return false; }
    bool AudioIsTutorial() const override { return false; }
};

class MenuHere : public IMenuAudioHost {
    ENGINE_COMPONENT(MenuHere)
  public:
    engine::Event<> started;
    engine::Event<>& MenuStartedEvent() override { return started; }
};

class PreloaderHere : public IDisplayPreloader {
    ENGINE_COMPONENT(PreloaderHere)
};

struct Request {
    SoundType type;
    int64_t frame;
    double time;
};

// A scene with the director and the front end, a panel manager showing the world map, and a
// log of the emitters' requests.
class Emitters : public AudioScene {
  protected:
    void SetUp() override {
        Open();
        director = db->gameObject()->AddComponent<AudioEvents>();
        panels = world->CreateGameObject("Gui")->AddComponent<GuiPanelManager>();
        panels->currentPanel = CallAudioEvent::kWorldMapPanel;
        token = CallAudioEvent::OnPlaySound().Add([this](SoundType t, engine::Transform*) {
            requests.push_back({t, engine::Time::FrameCount(), engine::Time::TimeAsDouble()});
        });
    }
    void TearDown() override {
        CallAudioEvent::OnPlaySound().Remove(token);
        AudioScene::TearDown();
    }
    // An emitter set up by `setup` while its object is inactive, then activated.
    CallAudioEvent* Make(SoundTriggerType trigger, const std::function<void(CallAudioEvent&)>& setup = {},
                         engine::GameObject* parent = nullptr) {
        engine::GameObject* go = world->CreateGameObject("Emitter");
        if (parent != nullptr) go->transform()->SetParent(parent->transform(), false);
        go->SetActive(false);
        auto* e = go->AddComponent<CallAudioEvent>();
        e->soundTriggerType = trigger;
        e->allowedPanels = {{CallAudioEvent::kWorldMapPanel}};
        if (setup) setup(*e);
        go->SetActive(true);
        return e;
    }
    std::vector<SoundType> Types() const {
        std::vector<SoundType> out;
        for (const Request& r : requests) out.push_back(r.type);
        return out;
    }

    AudioEvents* director = nullptr;
    GuiPanelManager* panels = nullptr;
    engine::EventToken token;
    std::vector<Request> requests;
};

constexpr SoundType kLoop = SoundType::ForestEnvironmentLoop;
constexpr SoundType kShort = SoundType::JumpOver01;

// onEnable: active at scene load it asks twice (enable and first frame), later once per
// enable; disabling stops what it started. onDisable asks when disabled.
TEST_F(Emitters, EnableAndDisableTriggers) {
    CallAudioEvent* e = Make(SoundTriggerType::onEnable, [](CallAudioEvent& c) { c.onEnable = {kLoop}; });
    EXPECT_EQ(requests.size(), 1u);
    run->RunFrames(3);
    EXPECT_EQ(requests.size(), 2u);
    ASSERT_EQ(e->playedSounds.count(kLoop), 1u);
    auto source = e->playedSounds[kLoop].lock();
    ASSERT_TRUE(source);
    EXPECT_TRUE(source->IsPlaying());
    e->gameObject()->SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    e->gameObject()->SetActive(true);
    run->RunFrames(3);
    EXPECT_EQ(requests.size(), 3u);

    requests.clear();
    CallAudioEvent* off = Make(SoundTriggerType::onDisable, [](CallAudioEvent& c) { c.onDisable = {kShort}; });
    run->RunFrames(3);
    EXPECT_TRUE(requests.empty());
    off->gameObject()->SetActive(false);
    EXPECT_EQ(Types(), std::vector<SoundType>{kShort});
}

// onEnableDisableStop stops its last sound on disable; onEnableDisablePause pauses it and the
// next enable resumes it instead of starting another.
TEST_F(Emitters, DisableStopsOrPausesTheLastSound) {
    CallAudioEvent* stop = Make(SoundTriggerType::onEnableDisableStop, [](CallAudioEvent& c) { c.onEnable = {kLoop}; });
    run->RunFrames(3);
    auto stopped = stop->playedSounds[kLoop].lock();
    ASSERT_TRUE(stopped);
    stop->gameObject()->SetActive(false);
    EXPECT_FALSE(stopped->IsPlaying());
    EXPECT_FALSE(stopped->IsPaused());

    requests.clear();
    CallAudioEvent* pause = Make(SoundTriggerType::onEnableDisablePause,
                                 [](CallAudioEvent& c) { c.onEnable = {SoundType::LaborEnvironmentLoop}; });
    run->RunFrames(3);
    ASSERT_EQ(requests.size(), 2u);
    auto paused = pause->playedSounds[SoundType::LaborEnvironmentLoop].lock();
    ASSERT_TRUE(paused);
    pause->gameObject()->SetActive(false);
    EXPECT_TRUE(paused->IsPaused());
    const size_t resumes = Calls("Sound", "resume").size();
    pause->gameObject()->SetActive(true);
    run->RunFrames(3);
    EXPECT_EQ(requests.size(), 2u) << "resumed, not asked for again";
    EXPECT_FALSE(paused->IsPaused());
    EXPECT_EQ(Calls("Sound", "resume").size(), resumes + 1);
}

// A particle emitter whose count goes 0 -> 3 -> 3 -> 1 asks for one birth and one death sound.
TEST_F(Emitters, ParticleCountRisesAndFalls) {
    engine::GameObject* go = world->CreateGameObject("Sparks");
    auto* ps = go->AddComponent<engine::ParticleSystem>();
    go->SetActive(false);
    auto* e = go->AddComponent<CallAudioEvent>();
    e->soundTriggerType = SoundTriggerType::particle;
    e->allowedPanels = {{CallAudioEvent::kWorldMapPanel}};
    e->pSBirth = {SoundType::Bubble01};
    e->pSDeath = {kShort};
    go->SetActive(true);
    run->RunFrames(3);
    EXPECT_TRUE(requests.empty());
    ps->startLifetime = 0.1f;
    ps->Emit(2);
    ps->startLifetime = 10.0f;
    ps->Emit(1);
    EXPECT_EQ(ps->ParticleCount(), 3);
    run->RunFrames(1);
    run->RunFrames(1);
    EXPECT_EQ(Types(), std::vector<SoundType>{SoundType::Bubble01});
    run->RunFrames(10);
    EXPECT_EQ(ps->ParticleCount(), 1);
    EXPECT_EQ(Types(), (std::vector<SoundType>{SoundType::Bubble01, kShort}));
    // The system's cap holds, and deactivating it clears its particles (the emitter with it).
    ps->maxParticles = 4;
    ps->Emit(10);
    EXPECT_EQ(ps->ParticleCount(), 4);
    go->SetActive(false);
    EXPECT_EQ(ps->ParticleCount(), 0);
}

// Animation events ask for the sound they name; a request restarts the sound of the same type
// that the emitter started; disabling an animation emitter stops its sounds. EyeBlink01
// sounds in the menu and stays silent in a run.
TEST_F(Emitters, AnimationEventsPlayTheirSoundAndEyeBlinkIsSilentInARun) {
    world->CreateGameObject("Menu")->AddComponent<MenuHere>();
    engine::GameObject* go = world->CreateGameObject("Face");
    go->SetActive(false);
    auto* e = go->AddComponent<CallAudioEvent>();
    e->soundTriggerType = SoundTriggerType::animation;
    e->allowedPanels = {{CallAudioEvent::kWorldMapPanel}};
    auto* anim = go->AddComponent<engine::Animator>();
    engine::AnimatorControllerDesc desc;
    desc.states = {
        {"Blink", 0.5f, true, "", {{0.1f, "PlaySoundEvent", "EyeBlink01"}, {0.3f, "PlaySoundEvent", "Bubble01"}}}};
    anim->SetController(desc);
    go->SetActive(true);
    run->RunFrames(40);  // one loop and a little more
    EXPECT_EQ(Types(), (std::vector<SoundType>{SoundType::EyeBlink01, SoundType::Bubble01, SoundType::EyeBlink01}));
    auto blink = e->playedSounds[SoundType::EyeBlink01].lock();
    ASSERT_TRUE(blink);
    EXPECT_EQ(blink->Object()->transform()->Parent(), go->transform()) << "the 3D sound sits on the emitter";
    go->SetActive(false);
    EXPECT_FALSE(blink->IsPlaying());
    for (auto& [type, weak] : e->playedSounds) {
        if (auto s = weak.lock()) {
            EXPECT_FALSE(s->IsPlaying()) << ToName(type);
        }
    }

    requests.clear();
    world->CreateGameObject("Game")->AddComponent<GameHere>();
    go->SetActive(true);
    run->RunFrames(40);
    EXPECT_EQ(Types(), (std::vector<SoundType>{SoundType::Bubble01}));
}

// Random: after a delay, bursts of 2 to 4 sounds, each asked for once the previous one plays,
// then a new delay.
TEST_F(Emitters, RandomBurstsAfterDelays) {
    Make(SoundTriggerType::Random, [](CallAudioEvent& c) {
        c.Random = {SoundType::Bubble01};
        c.randomDelay = {0.5f, 0.5f};
        c.randomCount = {2.0f, 5.0f};
    });
    run->RunFrames(360);
    ASSERT_GE(requests.size(), 4u);
    // Group the requests into bursts: a gap of more than 0.3 s starts a new one.
    std::vector<std::vector<Request>> bursts{{requests[0]}};
    for (size_t i = 1; i < requests.size(); ++i) {
        if (requests[i].time - requests[i - 1].time > 0.3) bursts.emplace_back();
        bursts.back().push_back(requests[i]);
    }
    ASSERT_GE(bursts.size(), 3u);
    bursts.pop_back();  // perhaps cut short
    for (const auto& burst : bursts) {
        EXPECT_GE(burst.size(), 2u);
        EXPECT_LE(burst.size(), 4u);
        // The previous sound starts at the end of its request's frame; the next follows a frame on.
        for (size_t i = 1; i < burst.size(); ++i) EXPECT_EQ(burst[i].frame, burst[i - 1].frame + 1);
    }
    EXPECT_GE(bursts[1].front().time - bursts[0].back().time, 0.5 - 1e-6);
}

// A burst step waits at most the previous sound's clip length for it to count as playing: a
// sound that has already ended between two frames does not stop the bursts.
TEST_F(Emitters, RandomDoesNotWaitForeverForAnEndedSound) {
    run->SetDeltaTime(0.25);  // longer than the 0.12 s sound
    Make(SoundTriggerType::Random, [](CallAudioEvent& c) {
        c.Random = {kShort};
        c.randomDelay = {0.1f, 0.1f};
        c.randomCount = {3.0f, 3.0f};
    });
    run->RunFrames(12);
    EXPECT_GE(requests.size(), 3u);
}

// sinusIntense with speed 2, offset 0, limit 0.9 asks on exactly the frames where
// sin(2t) >= 0.9; above 1 it never sounds.
TEST_F(Emitters, SinePulseAsksWhereTheWaveReachesTheLimit) {
    std::vector<int64_t> expected;
    CallAudioEvent* e = Make(SoundTriggerType::sinusIntense, [](CallAudioEvent& c) {
        c.onEnable = {kShort};
        c._PulseSpeed = 2.0f;
        c.floatLimit = 0.9f;
    });
    requests.clear();
    for (int i = 0; i < 240; ++i) {
        run->RunFrames(1);
        // The emitter updated at this frame's time.
        float v = std::sin(engine::Time::GameTime() * 2.0f);
        if (v >= 0.9f) expected.push_back(engine::Time::FrameCount());
    }
    std::vector<int64_t> frames;
    for (const Request& r : requests) frames.push_back(r.frame);
    EXPECT_FALSE(frames.empty());
    EXPECT_EQ(frames, expected);

    requests.clear();
    e->floatLimit = 1.1f;
    run->RunFrames(240);
    EXPECT_TRUE(requests.empty());
}

// Refusals: an empty allowed-panel list, another current panel, an emitter under a display
// preloader; world-map emitters wait for the world map.
TEST_F(Emitters, RefusedOutsideTheirPanelsAndUnderAPreloader) {
    Make(SoundTriggerType::onEnable, [](CallAudioEvent& c) {
        c.onEnable = {kShort};
        c.allowedPanels.clear();
    });
    engine::GameObject* pool = world->CreateGameObject("Display pool");
    pool->AddComponent<PreloaderHere>();
    Make(
        SoundTriggerType::onEnable, [](CallAudioEvent& c) { c.onEnable = {kShort}; }, pool);
    panels->currentPanel = "Main Menu Controller Panel";
    Make(SoundTriggerType::onEnable, [](CallAudioEvent& c) { c.onEnable = {kShort}; });
    run->RunFrames(3);
    EXPECT_TRUE(requests.empty());
}

// A world-map emitter in the menu waits with its enable sounds until the world map opens; its
// hooks follow the map's closing.
TEST_F(Emitters, WorldMapEmittersWaitForTheWorldMap) {
    world->CreateGameObject("Menu")->AddComponent<MenuHere>();
    auto addPanel = [&](const char* id) {
        engine::GameObject* go = world->CreateGameObject(id);
        auto* data = go->AddComponent<GuiPanelData>();
        auto* panel = go->AddComponent<GuiAnimatorControlledByPanel>();
        data->panel = panel;
        panels->loadedPanels[id] = data;
        return panel;
    };
    addPanel(CallAudioEvent::kMainMenuPanel);
    GuiAnimatorControlledByPanel* map = addPanel(CallAudioEvent::kWorldMapPanel);
    panels->currentPanel = CallAudioEvent::kMainMenuPanel;
    CallAudioEvent* e = Make(SoundTriggerType::onEnable, [](CallAudioEvent& c) {
        c.onEnable = {kShort};
        c.justOnWorldMap = true;
        c.allowedPanels = {{CallAudioEvent::kWorldMapPanel}};
    });
    run->RunFrames(30);
    EXPECT_TRUE(e->initialized);
    EXPECT_TRUE(requests.empty());
    panels->currentPanel = CallAudioEvent::kWorldMapPanel;
    map->onPreOpenedAction.Invoke();
    run->RunFrames(2);
    // Both waits of an emitter active at load (enable and first frame) were kept.
    EXPECT_EQ(Types(), (std::vector<SoundType>{kShort, kShort}));
    map->onWillClosedAction.Invoke();
    EXPECT_FALSE(e->onWorldMAp);
}

}  // namespace
}  // namespace tilehop
