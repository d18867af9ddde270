/*
 * Turns game time into beat calls for the registered listeners. Play fixes the start time, and
 * each Step derives the clock time from it, lets Advance compare that with the previous step's
 * time, and then stores it as the new previous time. Listeners are called through Notify, which
 * tolerates changes to the list during a pass. Initialize has to supply the timeline before Play
 * reads its beat length.
 */
#include "gameplay/beat/BeatController.h"

#include "engine/scene/World.h"
#include "engine/time/Time.h"

namespace tilehop {

engine::Handle<BeatController> BeatController::instance;

BeatController* BeatController::Instance() {
    if (BeatController* stored = instance.Get()) return stored;
    if (!engine::World::HasCurrent()) return nullptr;
    BeatController* found = engine::FindObjectOfType<BeatController>();
    instance = found;
    return found;
}

void BeatController::Awake() {
    instance = this;
    beatListeners.reserve(8);
}

void BeatController::OnDestroy() {
    if (instance.Get() == this) instance = nullptr;
}

void BeatController::Initialize(const BeatTimeline& newTimeline) {
    timeline = newTimeline;
    currentTime = 0.0f;
    previousTime = 0.0f;
}

// Duplicates are kept: a listener added twice is called twice in a pass, and RemoveBeatListener
// empties both slots.
void BeatController::AddBeatListener(IBeatListener* beatListener) { beatListeners.push_back(beatListener); }

void BeatController::RemoveBeatListener(IBeatListener* beatListener) {
    // Emptied in place so that a pass in progress keeps its indices.
    for (IBeatListener*& l : beatListeners) {
        if (l == beatListener) l = nullptr;
    }
}

bool BeatController::HasBeatListener(const IBeatListener* beatListener) const {
    for (const IBeatListener* l : beatListeners) {
        if (l == beatListener) return true;
    }
    return false;
}

void BeatController::ClearBeatListener() {
    beatListeners.clear();
    // Tells a running Notify to stop, even if the list has been refilled by then.
    ++listenerGeneration;
}

template <typename Call>
void BeatController::Notify(Call&& call) {
    // By index and up to the count at the start: a listener appended meanwhile may have moved
    // the list, and is left to the next pass.
    const uint32_t generation = listenerGeneration;
    const size_t count = beatListeners.size();
    for (size_t i = 0; i < count && generation == listenerGeneration; ++i) {
        if (beatListeners[i] != nullptr) call(*beatListeners[i], generation);
    }
}

void BeatController::Play() {
    const float length = timeline.GetBeatLength();
    playStartTime = engine::Time::GameTime();
    currentTime = engine::Time::GameTime() - playStartTime;
    // One beat before zero, so that the first Step sees previousTime < 0 <= currentTime and beat 0
    // is sent too.
    previousTime = currentTime - length;
    running = true;
    Notify([length](IBeatListener& listener, uint32_t) { listener.Play(length); });
}

void BeatController::Stop() {
    running = false;
    Notify([](IBeatListener& listener, uint32_t) { listener.Stop(); });
}

void BeatController::Update() { Step(engine::Time::GameTime()); }

void BeatController::Step(float gameTime) {
    if (!running) return;
    currentTime = gameTime - playStartTime;
    Advance();
    previousTime = currentTime;
}

void BeatController::Advance() {
    const float length = timeline.GetBeatLength();
    const int currentIndex = timeline.GetClosestBeatIndex(currentTime);
    const int previousIndex = timeline.GetClosestBeatIndex(previousTime);
    const float currentBeatTime = length * static_cast<float>(currentIndex);
    if (currentIndex != previousIndex) {
        const float previousBeatTime = length * static_cast<float>(previousIndex);
        Notify([&](IBeatListener& listener, uint32_t generation) {
            listener.LeavingBeat(previousIndex, previousBeatTime);
            // LeavingBeat may have cleared the list, and the listener must then not be called
            // again.
            if (generation == listenerGeneration) listener.EnteringBeat(currentIndex, currentBeatTime);
        });
    }
    // Open at the start and closed at the end, so a beat falling exactly on a frame is sent once.
    // With length 0.5, going from 0.98 to 1.01 sends beat 2 at time 1.0. EnteringBeat comes first
    // when both fall in one step.
    if (previousTime < currentBeatTime && currentBeatTime <= currentTime) {
        Notify([&](IBeatListener& listener, uint32_t) { listener.Beat(currentIndex, currentBeatTime); });
    }
}

}  // namespace tilehop
