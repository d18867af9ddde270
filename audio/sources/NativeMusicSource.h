#pragma once
// A music track start. On the mobile platform, for a row that plays as cuts, the track is a
// ring of eight-beat cut files on the music pool: every eighth beat from beat 1 the cut that
// sounds is stopped and the next one started, aimed at the beat's sample on the audio clock,
// and the cut after it is preloaded. A cut found out of step walks the ring to the cut that
// belongs to the beat; a run that outlasts the track wraps to cut 1. Otherwise the row's whole
// clip plays on the engine audio source, scheduled on the audio clock.
//
// A cut source counts as playing only through its template's loop flag.
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/sources/MusicCut.h"
#include "audio/sources/NativeAudioSource.h"
#include "audio/sources/ShortText.h"
#include "core/model/IBeatClock.h"
#include "core/model/MusicType.h"
#include "engine/core/Event.h"

namespace tilehop {

class NativeMusicSource : public NativeAudioSource {
  public:
    static constexpr int defaultBPM = 177;
    static inline int beatPackValue = 8;
    static inline int soundNumber = 0;
    static engine::Event<>& onPlayMusicCutEvent();
    static engine::Event<>& onPauseAllEvent();
    static engine::Event<>& onResumeAllEvent();

    // Made stopped; registered with the pause-all and resume-all events (through a weak
    // pointer) until destroyed.
    static std::shared_ptr<NativeMusicSource> Create(engine::AudioSource* templ, engine::Component* runner,
                                                     engine::Transform* parent, MusicType type, bool musicCuts,
                                                     IBeatClock* clock);
    NativeMusicSource(engine::AudioSource* templ, engine::Component* runner, engine::Transform* parent, MusicType type,
                      bool musicCuts, IBeatClock* clock);
    ~NativeMusicSource() override;

    // The ring: cut 1 is prefix + "01." + extension, then "02" ... "09", "10", ...; cut 1
    // becomes current.
    void BuildRing(const std::string& prefix, int count, const std::string& extension);
    const std::vector<std::unique_ptr<MusicCut>>& Cuts() const { return ring_; }

    static void Initialize(int soundNumber);
    static void Load(const std::string& id, const std::string& directory, bool musicCuts);
    static bool IsLoaded(std::string_view id, bool musicCuts);
    static void UnloadAll();
    static void PauseAll();
    static void ResumeAll();
    static float GetMusicCutDuration();
    // "01" ... "09", then "10", "11", ...
    static std::string TwoDigits(int n);

    void OnPause() { Pause(); }
    void OnResume() { Resume(); }
    void MuteCut();
    void StopMusicCut();

    void Release() override;
    float GetDuration() const override;
    float GetPosition() const override;
    void SetVolume(float v) override;
    void PlayScheduled(float time) override;
    void Play() override;
    void Pause() override;
    void Resume() override;
    void StopAudio() override;
    void Beat(int beatIndex, float beatTime) override;

    int waitForEndOfFrame = 0;
    float scheduledTime = 0.0f;
    int cutNumber = 2;
    MusicType type = MusicType::Menu001;
    MusicCut* actualMusicCut = nullptr;
    bool musicCuts = true;
    bool firstPlay = true;
    std::string folderName;  // the row's cut folder under "Music/"

  private:
    bool CutPath() const { return IsAndroidAudio(musicCuts); }
    std::weak_ptr<NativeMusicSource> Weak();
    void PrevBeat(int i);
    MusicCut* Walk(int expected) const;
    void StartLoad(MusicCut* cut);
    void SendCut();
    static engine::Routine PlayMusicRoutine(std::weak_ptr<NativeMusicSource> self, int frames);
    static constexpr std::size_t kLogLine = 128;
    static engine::Routine LoadRoutine(std::weak_ptr<NativeMusicSource> self, ShortText<kLogLine> id, int frames);
    static engine::Routine StartNextBeatRoutine(std::weak_ptr<NativeMusicSource> self, bool nextCut, MusicCut* cut);
    static engine::Routine ClearStoppedRoutine(std::weak_ptr<NativeMusicSource> self, float time);

    std::vector<std::unique_ptr<MusicCut>> ring_;
    engine::Handle<IBeatClock> clock_;
    // The audio clock time of the beat that asked for the next cut start; < 0: as soon as possible.
    double cutDsp_ = -1.0;
    engine::EventToken pauseToken_;
    engine::EventToken resumeToken_;
};

}  // namespace tilehop
