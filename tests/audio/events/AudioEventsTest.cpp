#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "audio/AudioSceneFixture.h"
#include "audio/events/AudioEvents.h"
#include "audio/events/AudioSignals.h"
#include "audio/events/CharacterSoundsManager.h"
#include "audio/events/IMenuAudioHost.h"
#include "audio/events/IMusicSelectAudioEvents.h"
#include "audio/voice/VoicemakerPanelAudio.h"
#include "audio/voice/VoicemakerPanelController.h"
#include "core/gui/GuiAnimatorControlledByPanel.h"
#include "core/gui/GuiPanelDataContainer.h"
#include "core/gui/GuiPanelManager.h"
#include "core/save/SaveManager.h"
#include "engine/audio/WavWriter.h"
#include "engine/io/FileSystem.h"
#include "engine/io/Preferences.h"

namespace tilehop {
namespace {

// The run as the director sees it.
class RunHost : public engine::Component, public IAudioRunHost {
    ENGINE_COMPONENT(RunHost)
  public:
    engine::Event<> initialized, started, checkpoint, willExit;
    engine::Event<CharacterId> appeared;
    engine::Event<bool> ended, pickup;
    engine::Event<MusicType> music;
    engine::Event<BallAction> actions;
    bool restarted = false;
    bool tutorial = false;

    engine::Event<>& AudioInitializedEvent() override { return initialized; }
    engine::Event<CharacterId>& AudioBallAppearedEvent() override { return appeared; }
    engine::Event<>& AudioGameStartedEvent() override { return started; }
    engine::Event<bool>& AudioGameEndedEvent() override { return ended; }
    engine::Event<bool>& AudioPickupEvent() override { return pickup; }
    engine::Event<>& AudioCheckpointEvent() override { return checkpoint; }
    engine::Event<MusicType>& AudioMusicSelectedEvent() override { return music; }
    engine::Event<>& AudioGameWillExitEvent() override { return willExit; }
    engine::Event<BallAction>* AudioBallActionEvent() override { return &actions; }
    bool AudioIsRestarted() const override { return restarted; }
    bool AudioIsTutorial() const override { return tutorial; }
};

class MenuHost : public IMenuAudioHost {
    ENGINE_COMPONENT(MenuHost)
  public:
    engine::Event<> started;
    engine::Event<>& MenuStartedEvent() override { return started; }
};

class SelectPanel : public IMusicSelectAudioEvents {
    ENGINE_COMPONENT(SelectPanel)
  public:
    engine::Event<MusicType> play, stop;
    engine::Event<> opened, closed;
    SelectPanel() {
        opened.Add([] {});
    }
    engine::Event<MusicType>& PlaySampleEvent() override { return play; }
    engine::Event<MusicType>& StopSampleEvent() override { return stop; }
    engine::Event<>& MusicSelectOpenedEvent() override { return opened; }
    engine::Event<>& MusicSelectClosedEvent() override { return closed; }
};

// A loaded panel of the manager, named id, carrying T.
template <class T>
T* AddPanel(Varel::GuiManager::GuiPanelManager& manager, const std::string& id) {
    engine::GameObject* go = engine::World::Current().CreateGameObject(id);
    auto* data = go->AddComponent<Varel::GuiManager::GuiPanelData>();
    data->panel = go->AddComponent<Varel::GuiManager::GuiAnimatorControlledByPanel>();
    manager.loadedPanels[id] = data;
    return go->AddComponent<T>();
}

// A mono 48 kHz voice of `seconds` at a constant level.
void WriteVoice(const std::string& folder, VoiceType type, float seconds, float level) {
    std::vector<float> samples(static_cast<size_t>(seconds * 48000.0f), level);
    const auto bytes = engine::WavWriter::EncodePcm16(samples.data(), static_cast<int64_t>(samples.size()), 1, 48000);
    ASSERT_TRUE(engine::FileSystem::CreateDirectories(folder + "/Voice"));
    ASSERT_TRUE(engine::FileSystem::WriteAllBytes(folder + "/Voice/" + std::string(ToName(type)) + ".wav", bytes));
}

class Director : public AudioScene {
  protected:
    void Make(bool withMenu = false) {
        Open();
        engine::Preferences::Reset();
        save = SaveManager::Instance();
        ASSERT_NE(save, nullptr);
        if (withMenu) menu = world->CreateGameObject("Menu")->AddComponent<MenuHost>();
        engine::GameObject* root = db->gameObject();
        sounds = root->AddComponent<CharacterSoundsManager>();
        auto tables = engine::Resources::LoadJson("Databases/Character Sounds");
        ASSERT_TRUE(tables.has_value());
        ASSERT_TRUE(sounds->LoadTables(*tables));
        CharacterSoundsManager::ResetJumpForwardIndex();
        CharacterSoundsManager::ResetJumpUpIndex();
        CharacterSoundsManager::oldJumpBeatIndex = -1;
        engine::Audio::Calls().Clear();
        director = root->AddComponent<AudioEvents>();
        host = world->CreateGameObject("Game")->AddComponent<RunHost>();
    }
    void StartRun(bool restarted = false) {
        host->restarted = restarted;
        director->SetRunHost(engine::InterfaceHandle<IAudioRunHost>(host));
        director->InitializeGameAudio(MusicType::Laboratory001, restarted);
        host->initialized.Invoke();
    }
    // The sound (or voice) names of the pool's calls, in order.
    std::vector<std::string> Loaded(const char* pool) const {
        std::vector<std::string> names;
        for (const engine::AudioCall* c : Calls(pool, "load")) names.push_back(c->args.substr(0, c->args.find(',')));
        return names;
    }
    // The pool's id of a loaded sound.
    std::string SoundId(const char* sound) const {
        for (const engine::AudioCall* c : Calls("Sound", "load"))
            if (c->args.find(std::string("/") + sound + ".wav") != std::string::npos) return c->result;
        return "?";
    }
    SaveManager* save = nullptr;
    MenuHost* menu = nullptr;
    CharacterSoundsManager* sounds = nullptr;
    AudioEvents* director = nullptr;
    RunHost* host = nullptr;
};

// Menu starts: the pools are set up, the first cut of each menu track is loaded, the stored
// track plays (Menu001 without a stored value) and the other one is stored for the next start.
TEST_F(Director, MenuStartsPlayAndAlternateTheMenuTracks) {
    Make(true);
    // Native rows for the two menu tracks, so that their preloads reach the pool.
    for (MusicEntry& row : db->musicEntrties) {
        if (row.type != MusicType::Menu001 && row.type != MusicType::Menu002) continue;
        row.playingMode = PlayingMode::Native_Android;
        row.androidMusicCutsFolderName = row.type == MusicType::Menu001 ? "Laboratory001" : "Laboratory002";
        row.androidMusicCutsPrefix = row.androidMusicCutsFolderName + "_";
        row.androidMusicCutsNumber = 12;
    }
    run->RunFrames(2);
    engine::Audio::Calls().Clear();
    menu->started.Invoke();
    run->RunFrames(3);
    EXPECT_EQ(Calls("Music", "makePool").size(), 1u);
    ASSERT_EQ(Calls("Sound", "makePool").size(), 1u);
    EXPECT_EQ(Calls("Sound", "makePool")[0]->args.substr(0, 2), "3,");
    EXPECT_EQ(Loaded("Music"), (std::vector<std::string>{"\"Music/Laboratory001/Laboratory001_01.wav\"",
                                                         "\"Music/Laboratory002/Laboratory002_01.wav\""}));
    EXPECT_EQ(engine::Preferences::GetInt(AudioEvents::kMenuMusicKey, 0), 2);
    EXPECT_EQ(director->menuMusic, MusicType::Menu001);
    EXPECT_TRUE(front->IsPlaying(MusicType::Menu001));

    menu->started.Invoke();
    run->RunFrames(3);
    EXPECT_EQ(director->menuMusic, MusicType::Menu002);
    EXPECT_TRUE(front->IsPlaying(MusicType::Menu002));
    EXPECT_FALSE(front->IsPlaying(MusicType::Menu001));
    EXPECT_EQ(engine::Preferences::GetInt(AudioEvents::kMenuMusicKey, 0), 1);
    // Stored on disk: a fresh store reads it back.
    engine::Preferences::Reset();
    EXPECT_EQ(engine::Preferences::GetInt(AudioEvents::kMenuMusicKey, 0), 1);

    // A stored value that names no track: logged, and the first track plays.
    engine::Preferences::SetInt(AudioEvents::kMenuMusicKey, 999);
    menu->started.Invoke();
    run->RunFrames(3);
    EXPECT_EQ(director->menuMusic, MusicType::Menu001);
    EXPECT_TRUE(front->IsPlaying(MusicType::Menu001));
    EXPECT_EQ(engine::Preferences::GetInt(AudioEvents::kMenuMusicKey, 0), 2);
}

// The music selection and the voice maker, found by their panel names, pause the menu track
// while open; a preview plays, and closing stops every track and resumes the menu track.
TEST_F(Director, MusicSelectionAndVoicemakerPauseTheMenuTrack) {
    Make(true);
    auto* manager = world->CreateGameObject("Gui")->AddComponent<Varel::GuiManager::GuiPanelManager>();
    SelectPanel* select = AddPanel<SelectPanel>(*manager, AudioEvents::kMusicSelectPanel);
    // The voice maker is the real panel controller, heard through its relay on the same object.
    auto* voice = AddPanel<VoicemakerPanelController>(*manager, AudioEvents::kVoicemakerPanel);
    voice->gameObject()->AddComponent<VoicemakerPanelAudio>();
    run->RunFrames(2);
    menu->started.Invoke();
    run->RunFrames(3);
    ASSERT_TRUE(front->IsPlaying(MusicType::Menu001));

    select->opened.Invoke();
    EXPECT_TRUE(front->IsPausedMusic());
    select->play.Invoke(MusicType::Forest001);
    run->RunFrames(3);
    EXPECT_TRUE(front->IsPlaying(MusicType::Forest001));
    select->stop.Invoke(MusicType::Forest001);
    EXPECT_FALSE(front->IsPlaying(MusicType::Forest001));
    select->play.Invoke(MusicType::Forest001);
    run->RunFrames(3);
    select->closed.Invoke();
    run->RunFrames(3);
    EXPECT_FALSE(front->IsPlaying(MusicType::Forest001));
    EXPECT_TRUE(front->IsPlaying(MusicType::Menu001));

    voice->onVoicemakerOpened.Invoke();
    EXPECT_TRUE(front->IsPausedMusic());
    voice->onVoicemakerClosed.Invoke();
    run->RunFrames(3);
    EXPECT_TRUE(front->IsPlaying(MusicType::Menu001));

    // A second menu start listens no more often: one pause per opening.
    menu->started.Invoke();
    run->RunFrames(3);
    EXPECT_EQ(select->opened.Count(), 2u);  // its own no-op and the director's
}

// Game set-up: recorded voices and the character's and the run's sounds load 0.15 s apart,
// the start-machine sound starts 0.5 s in. A restart in place loads nothing again, skips the
// start-machine sound and keeps one set of listeners, but adds one more exit listener.
TEST_F(Director, GameSetUpSpreadsItsLoadsAndPlaysTheStartMachine) {
    Make();
    WriteVoice(saves.Path(), VoiceType::Jump001, 0.3f, 0.5f);
    WriteVoice(saves.Path(), VoiceType::Jump003, 0.3f, 0.5f);
    const double t0 = engine::Time::TimeAsDouble();
    const double frame = run->DeltaTime();
    StartRun();
    run->RunFrames(300);

    auto voices = Calls("Voice", "loadFile");
    ASSERT_EQ(voices.size(), 2u);
    EXPECT_NE(voices[0]->args.find("Jump001.wav"), std::string::npos);
    EXPECT_NE(voices[1]->args.find("Jump003.wav"), std::string::npos);
    EXPECT_NEAR(voices[1]->gameTime - voices[0]->gameTime, AudioEvents::kLoadSpacing, frame + 1e-6);
    EXPECT_EQ(director->jumpVoiceList, (std::vector<VoiceType>{VoiceType::Jump001, VoiceType::Jump003}));

    // Every load after the first four (the director's own preloads) belongs to the set-up.
    std::vector<const engine::AudioCall*> loads = Calls("Sound", "load");
    ASSERT_GT(loads.size(), 4u);
    loads.erase(loads.begin(), loads.begin() + 4);
    const std::vector<SoundType> character = sounds->GetAllSoundForCharacter(CharacterId::Blob);
    std::vector<std::string> expected;
    double lastAt = t0;
    for (SoundType s : character) {
        std::string name = "\"Sound/" + std::string(ToName(s)) + ".wav\"";
        if (std::find(expected.begin(), expected.end(), name) == expected.end()) expected.push_back(name);
    }
    for (const char* s : {"SuccessEnd", "Game_Die", "Game_PickUp_Coin"})
        expected.push_back("\"Sound/" + std::string(s) + ".wav\"");
    std::vector<std::string> names;
    for (const engine::AudioCall* c : loads) names.push_back(c->args.substr(0, c->args.find(',')));
    // A repeated sound is asked for again but loaded once; its wait still counts. Each wait
    // ends on the first frame at or after its 0.15 s.
    EXPECT_EQ(names, expected);
    for (size_t i = 1; i < loads.size(); ++i) {
        EXPECT_GE(loads[i]->gameTime - loads[i - 1]->gameTime, AudioEvents::kLoadSpacing - 1e-6);
        lastAt = loads[i]->gameTime;
    }
    const double steps = static_cast<double>(character.size() + 3);
    EXPECT_GE(lastAt - t0, AudioEvents::kLoadSpacing * steps - 1e-6);
    EXPECT_LE(lastAt - t0, (AudioEvents::kLoadSpacing + frame) * steps);
    EXPECT_NEAR(loads[1]->gameTime - loads[0]->gameTime, AudioEvents::kLoadSpacing, frame + 1e-6);

    auto plays = Calls("Sound", "play");
    ASSERT_EQ(plays.size(), 1u);
    EXPECT_EQ(plays[0]->args.substr(0, 2), "1,");  // Game_StartAnim, the director's first preload
    EXPECT_NEAR(plays[0]->gameTime - t0, AudioEvents::kStartMachineDelay, frame + 1e-6);
    EXPECT_GE(plays[0]->gameTime - t0, AudioEvents::kStartMachineDelay - 1e-6);

    const size_t actionListeners = host->actions.Count();
    EXPECT_EQ(host->willExit.Count(), 1u);
    engine::Audio::Calls().Clear();
    StartRun(true);
    run->RunFrames(300);
    EXPECT_TRUE(Calls("Sound", "load").empty());
    EXPECT_TRUE(Calls("Voice", "loadFile").empty());
    EXPECT_TRUE(Calls("Sound", "play").empty());
    EXPECT_EQ(host->actions.Count(), actionListeners);
    EXPECT_EQ(host->initialized.Count(), 1u);
    EXPECT_EQ(host->willExit.Count(), 2u);  // one more per initialisation, as it stands
}

// The voice check follows the files: a recorded voice without its file leaves the list, a file
// without an entry joins it; a broken or half-written file counts as none and stays on disk.
TEST_F(Director, VoiceCheckFollowsTheVoiceFolder) {
    Make();
    save->ExistsVoiceMakers() = {VoiceType::BallKilled, VoiceType::Jump002, VoiceType::BallKilled, VoiceType::Jump003};
    WriteVoice(saves.Path(), VoiceType::Jump004, 0.2f, 0.5f);
    WriteVoice(saves.Path(), VoiceType::Jump003, 0.2f, 0.5f);
    WriteVoice(saves.Path(), VoiceType::BallBorn, 0.2f, 0.5f);
    const std::string half = saves.Path() + "/Voice/Jump003.wav";
    std::filesystem::resize_file(half, 30);
    ASSERT_TRUE(engine::FileSystem::WriteAllBytes(saves.Path() + "/Voice/BallBorn.wav", std::vector<uint8_t>(64, 7)));
    AudioEvents::CkeckVoiceFiles();
    EXPECT_EQ(save->ExistsVoiceMakers(), (std::vector<VoiceType>{VoiceType::Jump004}));
    EXPECT_TRUE(engine::FileSystem::IsFile(half));
    StartRun();
    run->RunFrames(30);
    auto voices = Calls("Voice", "loadFile");
    ASSERT_EQ(voices.size(), 1u);
    EXPECT_NE(voices[0]->args.find("Jump004.wav"), std::string::npos);
}

// The run's events: the track starts with the run; a checkpoint in the first 0.1 s is silent;
// coins sound, points do not; death plays the die sound, or the recorded death voice; a
// finished run plays the end sound.
TEST_F(Director, RunEventsPlayTheirSounds) {
    Make();
    StartRun();
    run->RunFrames(300);
    const std::string coin = SoundId("Game_PickUp_Coin");
    const std::string die = SoundId("Game_Die");
    engine::Audio::Calls().Clear();
    host->started.Invoke();
    run->RunFrames(2);
    EXPECT_TRUE(front->IsPlaying(MusicType::Laboratory001));
    host->checkpoint.Invoke();  // 0.033 s into the run
    run->RunFrames(10);
    EXPECT_TRUE(Calls("Sound", "play").empty());
    host->checkpoint.Invoke();
    run->RunFrames(2);
    host->pickup.Invoke(false);
    run->RunFrames(2);
    host->pickup.Invoke(true);
    run->RunFrames(2);
    auto plays = Calls("Sound", "play");
    ASSERT_EQ(plays.size(), 2u);
    EXPECT_EQ(plays[0]->args.substr(0, 2), "4,");  // Game_Checkpoint
    EXPECT_EQ(plays[1]->args.substr(0, plays[1]->args.find(',')), coin);
    engine::Audio::Calls().Clear();
    host->ended.Invoke(true);
    run->RunFrames(2);
    EXPECT_FALSE(front->IsPlayingMusic());
    EXPECT_FALSE(director->gameStarted);
    ASSERT_EQ(Calls("Sound", "play").size(), 1u);
    EXPECT_EQ(Calls("Sound", "play")[0]->args.substr(0, 2), "2,");  // Game_EndAnim

    // Death, first without and then with a recorded death voice.
    engine::Audio::Calls().Clear();
    host->ended.Invoke(false);
    run->RunFrames(12);
    ASSERT_EQ(Calls("Sound", "play").size(), 1u);
    EXPECT_EQ(Calls("Sound", "play")[0]->args.substr(0, Calls("Sound", "play")[0]->args.find(',')), die);
    WriteVoice(saves.Path(), VoiceType::BallKilled, 0.3f, 0.5f);
    engine::Audio::Calls().Clear();
    StartRun(true);
    run->RunFrames(30);
    host->ended.Invoke(false);
    run->RunFrames(3);
    EXPECT_TRUE(Calls("Sound", "play").empty());
    EXPECT_EQ(Calls("Voice", "play").size(), 1u);
}

// A recorded jump voice: a ball sound whose row names it plays it at a pitch of the row's
// range; every other ball sound plays a recorded jump voice too, at the saved volume. A plain
// step makes no sound.
TEST_F(Director, RecordedJumpVoiceReplacesTheBallSounds) {
    Make();
    // A source plays at the saved game volume times its row's volume.
    save->SetMusicVolume(0.5f);
    for (VoiceEntry& row : db->voiceEntrties) row.volume = 0.8f;
    WriteVoice(saves.Path(), VoiceType::Jump002, 0.3f, 0.5f);
    StartRun();
    run->RunFrames(300);
    engine::Audio::Calls().Clear();
    int beat = 10;
    for (BallActionType a : {BallActionType::JumpForward, BallActionType::JumpForward, BallActionType::JumpUp,
                             BallActionType::JumpUp, BallActionType::Step, BallActionType::JumpForward}) {
        host->actions.Invoke(BallAction(a, beat));
        beat += 2;
        run->RunFrames(12);
    }
    EXPECT_TRUE(Calls("Sound", "play").empty());
    auto voices = Calls("Voice", "play");
    ASSERT_EQ(voices.size(), 5u);
    for (const engine::AudioCall* v : voices) {
        // (voice id, left, right, priority, loop, rate)
        float left = 0, right = 0, rate = 0;
        int id = 0, priority = 0, loop = 0;
        ASSERT_EQ(std::sscanf(v->args.c_str(), "%d, %f, %f, %d, %d, %f", &id, &left, &right, &priority, &loop, &rate),
                  6)
            << v->args;
        EXPECT_EQ(id, 1);
        EXPECT_NEAR(left, 0.4f, 1e-4f);
        EXPECT_NEAR(right, 0.4f, 1e-4f);
        EXPECT_GE(rate, 0.9f - 1e-4f);
        EXPECT_LE(rate, 1.1f + 1e-4f);
    }

    // Without a recorded voice the tables' sounds play.
    std::filesystem::remove(saves.Path() + "/Voice/Jump002.wav");
    StartRun(true);
    run->RunFrames(60);
    engine::Audio::Calls().Clear();
    host->actions.Invoke(BallAction(BallActionType::JumpForward, 40));
    run->RunFrames(12);
    EXPECT_EQ(Calls("Sound", "play").size(), 1u);
    EXPECT_TRUE(Calls("Voice", "play").empty());
}

// Doubled coins on the results screen: six coin sounds, the first a frame after the event,
// 1/6 s apart.
TEST_F(Director, DoubledCoinsPlaySixCoinSounds) {
    Make();
    front->Load(SoundType::Game_PickUp_Coin);
    run->RunFrames(2);
    engine::Audio::Calls().Clear();
    const int64_t at = engine::Time::FrameCount();
    AudioSignals::coinDoubledAnimation.Invoke();
    run->RunFrames(90);
    auto plays = Calls("Sound", "play");
    ASSERT_EQ(plays.size(), 6u);
    EXPECT_EQ(plays[0]->frame, at + 1);
    EXPECT_NEAR(plays[5]->gameTime - plays[0]->gameTime, 5.0 / 6.0, run->DeltaTime() + 1e-6);
    // The director stops listening when it is destroyed.
    engine::DestroyImmediate(director->gameObject());
    EXPECT_EQ(AudioSignals::coinDoubledAnimation.Count(), 0u);
}

}  // namespace
}  // namespace tilehop
