/*
 * Turns an emitter's trigger into requests for sounds and keeps track of what it started. Update,
 * enabling, disabling and animation events pick a SoundType; PlaySoundEvent holds or drops it
 * while the world map is away, and PlayAudio tests whether it is refused, then restarts, resumes
 * or asks for it through OnPlaySound. Played fills playedSounds with weak references, through
 * which later stops, pauses and burst steps find the source. runningRoutine serves both the bursts
 * and the wait for the map, so it has to be cleared before another of them can start.
 */
#include "audio/events/CallAudioEvent.h"

#include <cmath>
#include <optional>

#include "audio/events/IAudioRunHost.h"
#include "audio/events/IMenuAudioHost.h"
#include "audio/sources/AudioDatabase.h"
#include "audio/sources/NativeSoundSource.h"
#include "core/gui/GuiAnimatorControlledByPanel.h"
#include "core/gui/GuiPanelDataContainer.h"
#include "core/gui/GuiPanelManager.h"
#include "core/util/IDisplayPreloader.h"
#include "core/util/Logger.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/template/FieldVisitor.h"
#include "engine/time/Time.h"

namespace tilehop {

namespace {

using Varel::GuiManager::GuiAnimatorControlledByPanel;
using Varel::GuiManager::GuiPanelManager;

template <class... Args>
engine::Event<Args...> WithNoOpListener() {
    engine::Event<Args...> e;
    e.Add([](Args...) {});
    return e;
}

// The triggers that play from onEnable at enabling. sinusIntense draws on the same list but plays
// from Update, so PlaySoundEvent tests for it separately.
bool EnableKind(SoundTriggerType t) {
    return t == SoundTriggerType::onEnable || t == SoundTriggerType::onEnableDisableStop ||
           t == SoundTriggerType::onEnableDisablePause;
}

// Gives nullptr when the panel is not loaded, its entry is null or it is of another type, so
// callers need a single test.
GuiAnimatorControlledByPanel* AnimatedPanel(GuiPanelManager& panels, const char* id) {
    auto it = panels.loadedPanels.find(id);
    if (it == panels.loadedPanels.end() || !it->second) return nullptr;
    return dynamic_cast<GuiAnimatorControlledByPanel*>(it->second->panel.Get());
}

}  // namespace

engine::Event<SoundType, engine::Transform*>& CallAudioEvent::OnPlaySound() {
    static engine::Event<SoundType, engine::Transform*> e = WithNoOpListener<SoundType, engine::Transform*>();
    return e;
}

engine::Event<SoundType>& CallAudioEvent::OnStopSound() {
    static engine::Event<SoundType> e = WithNoOpListener<SoundType>();
    return e;
}

engine::Event<SoundType>& CallAudioEvent::OnPauseSound() {
    static engine::Event<SoundType> e = WithNoOpListener<SoundType>();
    return e;
}

void CallAudioEvent::Reflect(engine::FieldVisitor& v) {
    v.Field("soundTriggerType", soundTriggerType);
    v.Field("pSBirth", pSBirth);
    v.Field("pSDeath", pSDeath);
    v.Field("onEnable", onEnable);
    v.Field("onDisable", onDisable);
    v.Field("Random", Random);
    v.Field("randomDelay", randomDelay);
    v.Field("randomCount", randomCount);
    v.Field("_PulseSpeed", _PulseSpeed);
    v.Field("offset", offset);
    v.Field("floatLimit", floatLimit);
    v.Field("allowedPanels", allowedPanels);
    v.Field("justOnWorldMap", justOnWorldMap);
    v.Field("needLogger", needLogger);
}

void CallAudioEvent::Debug(const std::string& line) const {
    if (needLogger) Logger::Log(line);
}

// Gives nullptr both for a type never reported through Played and for one whose source is gone.
// The pointer owns nothing, so look it up again after a wait, as BurstStep does.
NativeSoundSource* CallAudioEvent::SourceOf(SoundType type) const {
    auto it = playedSounds.find(type);
    if (it == playedSounds.end()) return nullptr;
    return it->second.lock().get();  // the front end keeps the source alive while it lists it
}

// ---- enabling and the first frame

void CallAudioEvent::EnableStep() {
    // Leaves playedSounds alone: a sound paused by OnDisable is still found there by type, which
    // lets PlayAudio resume it although lastSound is reset.
    runningRoutine = {};
    isPlaying = false;
    time = engine::Random::Range(randomDelay.x, randomDelay.y);
    // The cast cuts off the fraction: with the default range of 2 to 5, a draw of 4.7 gives 4
    // sounds.
    count = static_cast<int>(engine::Random::Range(randomCount.x, randomCount.y));
    lastSound = SoundType::None;
    if (EnableKind(soundTriggerType)) {
        Debug("Enabled: " + gameObject()->Name());
        PlayRandomSoundEvent(onEnable);
    }
}

void CallAudioEvent::OnEnable() { EnableStep(); }

void CallAudioEvent::Start() {
    if (soundTriggerType == SoundTriggerType::particle) pS = GetComponent<engine::ParticleSystem>();
    EnableStep();
    StartCoroutine(Initialisation());
}

engine::Routine CallAudioEvent::Initialisation() {
    // CheckWorldMap can hook only panels that are loaded when it runs, hence the wait.
    co_await engine::WaitForSeconds(kInitialisationDelay);
    if (justOnWorldMap) CheckWorldMap();
}

// ---- every frame

void CallAudioEvent::Update() {
    switch (soundTriggerType) {
        case SoundTriggerType::particle:
            if (engine::ParticleSystem* system = pS.Get()) {
                // Only the difference between frames counts: going from 3 to 7 particles plays one
                // birth sound, and a frame with as many births as deaths plays nothing. pSCount is
                // not reset by disabling.
                const int n = system->ParticleCount();
                if (n > pSCount) PlayRandomSoundEvent(pSBirth);
                if (n < pSCount) PlayRandomSoundEvent(pSDeath);
                pSCount = n;
            }
            break;
        case SoundTriggerType::Random:
            // The delay runs down once per burst. With a delay of 1.5 and a count of 3, nothing
            // plays for 1.5 seconds, then three accepted sounds follow while time stays at or
            // below 0, and once count is 0 both are drawn anew.
            if (time > 0.0f) time -= engine::Time::DeltaTime();
            if (time <= 0.0f) {
                if (count <= 0) {
                    time = engine::Random::Range(randomDelay.x, randomDelay.y);
                    count = static_cast<int>(engine::Random::Range(randomCount.x, randomCount.y));
                    lastSound = SoundType::None;
                    Debug("Reset");
                } else if (!isPlaying && !runningRoutine) {
                    Debug("count1: " + std::to_string(count));
                    isPlaying = true;
                    runningRoutine = StartCoroutine(BurstStep());
                }
            }
            break;
        case SoundTriggerType::sinusIntense: {
            // Negative values become 0, so a floatLimit of 0 is met on every frame and one above 1
            // on none. At 0.5 the sine is high enough for a third of each period, from 30 to 150
            // degrees.
            float value = std::sin((engine::Time::GameTime() + offset) * _PulseSpeed);
            value = value < 0.0f ? 0.0f : (value > 1.0f ? 1.0f : value);
            if (value >= floatLimit) PlayRandomSoundEvent(onEnable);
            break;
        }
        default: break;
    }
}

engine::Routine CallAudioEvent::BurstStep() {
    isPlaying = true;
    if (lastSound != SoundType::None && SourceOf(lastSound) != nullptr) {
        // Wait for the previous sound to count as playing, at most its clip's length.
        float limit = 0.0f;
        if (AudioDatabase* db = AudioDatabase::Instance()) {
            if (const SoundEntry* row = db->GetAudioData(lastSound)) {
                if (auto clip = row->Clip()) limit = clip->Length();
            }
        }
        // Without a database, row or clip the limit is 0 and the deadline is reached at once.
        const float until = engine::Time::GameTime() + limit;
        const SoundType previous = lastSound;
        // previous is captured by value, so a request that changes lastSound does not move the
        // target of the wait. The source is looked up at each test because it can vanish
        // meanwhile.
        co_await engine::WaitUntil([this, previous, until] {
            NativeSoundSource* source = SourceOf(previous);
            return source == nullptr || source->IsPlaying() || engine::Time::GameTime() >= until;
        });
    }
    PlayRandomSoundEvent(Random);
}

// ---- requests

void CallAudioEvent::PlayRandomSoundEvent(const std::vector<SoundType>& st) {
    if (st.empty()) return;
    PlaySoundEvent(st[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(st.size())))]);
}

void CallAudioEvent::PlaySoundEvent(SoundType sT) {
    // Enable and sinus triggers wait in a routine until the map shows, and further requests are
    // dropped while a routine runs. The other triggers lose a request made off the map.
    if (justOnWorldMap) {
        if (EnableKind(soundTriggerType) || soundTriggerType == SoundTriggerType::sinusIntense) {
            if (!runningRoutine) runningRoutine = StartCoroutine(WorldMapWait(sT));
            return;
        }
        if (!onWorldMAp) return;
    }
    PlayAudio(sT);
    lastSound = sT;
}

engine::Routine CallAudioEvent::WorldMapWait(SoundType type) {
    co_await engine::WaitUntil([this] { return onWorldMAp; });
    PlayAudio(type);
    runningRoutine = {};
    lastSound = type;
}

bool CallAudioEvent::Refused(SoundType type) const {
    static const std::string kNoPanel;
    GuiPanelManager* panels = GuiPanelManager::Instance();
    const std::string& current = panels != nullptr ? panels->CurrentPanel() : kNoPanel;
    bool allowed = false;
    for (const AllowedPanel& p : allowedPanels) allowed = allowed || p.panelId == current;
    if (!allowed) return true;
    if (gameObject()->GetComponentInParent<IDisplayPreloader>(true) != nullptr) return true;
    return type == SoundType::EyeBlink01 && engine::FindObjectOfType<IAudioRunHost>() != nullptr;
}

void CallAudioEvent::PlayAudio(SoundType type) {
    if (!Enabled() || Refused(type)) return;
    Debug("Played: " + gameObject()->Name() + " / " + std::string(ToName(type)));
    NativeSoundSource* source = SourceOf(type);
    // A source that is not paused is stopped, so that the request below starts the sound afresh; a
    // paused one is resumed and raises no OnPlaySound.
    if (source != nullptr && !source->IsPaused()) source->StopAudio();
    if (source != nullptr && source->IsPaused()) {
        source->Resume();
    } else {
        OnPlaySound().Invoke(type, transform());
    }
    // Update starts the next burst step only when count is above 0, isPlaying is false and the
    // handle is empty, so all three are settled here.
    if (soundTriggerType == SoundTriggerType::Random) {
        --count;
        Debug("count2: " + std::to_string(count));
        runningRoutine = {};
        isPlaying = false;
    }
}

void CallAudioEvent::Played(std::weak_ptr<NativeSoundSource> nativeSoundSource) {
    std::shared_ptr<NativeSoundSource> source = nativeSoundSource.lock();
    if (!source) return;
    // One source per type is tracked. An earlier, different one is stopped now, since it drops out
    // of the map and could not be reached from here afterwards.
    if (NativeSoundSource* old = SourceOf(source->type); old != nullptr && old != source.get()) old->StopAudio();
    playedSounds.erase(source->type);
    playedSounds[source->type] = source;
}

bool CallAudioEvent::OnAnimationEvent(std::string_view method) {
    if (method == "StopSoundEvent") {
        StopSoundEvent();
        return true;
    }
    if (method == "PauseSoundEvent") {
        PauseSoundEvent();
        return true;
    }
    return false;
}

bool CallAudioEvent::OnAnimationEventWith(std::string_view method, std::string_view parameter) {
    if (method != "PlaySoundEvent") return OnAnimationEvent(method);
    const std::optional<SoundType> type = FromName(parameter, static_cast<const SoundType*>(nullptr));
    if (!type) {
        Logger::LogError("CallAudioEvent: unknown sound \"" + std::string(parameter) + "\" on " + gameObject()->Name());
        // The method was recognised, so the event counts as handled even though the name gave no
        // sound.
        return true;
    }
    PlaySoundEvent(*type);
    return true;
}

// ---- disabling

void CallAudioEvent::OnDisable() {
    // Comes first, so that a pending burst step or map wait cannot ask for a sound after
    // disabling.
    if (runningRoutine) StopCoroutine(runningRoutine);
    switch (soundTriggerType) {
        case SoundTriggerType::animation:
        case SoundTriggerType::onEnable:
            // These two triggers stop every source still held. The stop, pause and Random kinds
            // below act on lastSound alone, and particle and sinusIntense sounds are left running.
            for (auto& [type, weak] : playedSounds) {
                if (auto source = weak.lock()) source->StopAudio();
            }
            break;
        case SoundTriggerType::onDisable: PlayRandomSoundEvent(onDisable); break;
        case SoundTriggerType::onEnableDisableStop:
        case SoundTriggerType::Random:
            if (lastSound != SoundType::None) {
                Debug("Stopped: " + gameObject()->Name());
                StopSoundEvent();
            }
            break;
        case SoundTriggerType::onEnableDisablePause:
            if (lastSound != SoundType::None) {
                Debug("Paused: " + gameObject()->Name());
                PauseSoundEvent();
            }
            break;
        default: break;
    }
    runningRoutine = {};
    isPlaying = false;
}

void CallAudioEvent::StopSoundEvent() {
    Debug("Stopped1: " + gameObject()->Name());
    NativeSoundSource* source = SourceOf(lastSound);
    if (source != nullptr && (source->IsPlaying() || source->IsPaused())) {
        source->StopAudio();
        Debug("Stopped2: " + gameObject()->Name());
    }
}

void CallAudioEvent::PauseSoundEvent() {
    NativeSoundSource* source = SourceOf(lastSound);
    if (source != nullptr && (source->IsPlaying() || source->IsPaused())) {
        source->Pause();
        Debug("Paused: " + gameObject()->Name());
    }
}

// ---- the world map

void CallAudioEvent::CheckWorldMap() {
    if (!justOnWorldMap || engine::FindObjectOfType<IMenuAudioHost>() == nullptr) return;
    Debug("CheckWorldMap");
    GuiPanelManager* panels = GuiPanelManager::Instance();
    if (panels == nullptr) return;
    // The panels may outlive the emitter, so their listeners hold a handle and do nothing once it
    // is gone.
    const engine::Handle<CallAudioEvent> self(this);
    if (!initialized) {
        if (GuiAnimatorControlledByPanel* menu = AnimatedPanel(*panels, kMainMenuPanel)) {
            menu->onOpenedAction.AddListener([self] {
                if (CallAudioEvent* e = self.Get()) e->onWorldMAp = false;
            });
            // initialized is set only when the map panel is found; until then, closing the main
            // menu runs the check again.
            menu->onPostWillClosedAction.AddListener([self] {
                if (CallAudioEvent* e = self.Get()) e->CheckWorldMap();
            });
            if (panels->CurrentPanel() == kMainMenuPanel) onWorldMAp = false;
        }
    }
    if (!initialized) {
        if (GuiAnimatorControlledByPanel* map = AnimatedPanel(*panels, kWorldMapPanel)) {
            map->onPreOpenedAction.AddListener([self] {
                if (CallAudioEvent* e = self.Get()) e->onWorldMAp = true;
            });
            map->onWillClosedAction.AddListener([self] {
                if (CallAudioEvent* e = self.Get()) e->onWorldMAp = false;
            });
            // The listeners report later changes only, so a map already on show sets the flag
            // here.
            if (panels->CurrentPanel() == kWorldMapPanel) onWorldMAp = true;
            initialized = true;
        }
    }
}

}  // namespace tilehop
