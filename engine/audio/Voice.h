#pragma once
// Identifiers and states of mixer voices (one playing sound each).
#include <cstdint>

namespace engine {

// A mixer voice: a slot and the generation of the start that used it. A stale id (its slot
// reused by a later start) reads as ended and commands to it are ignored.
struct VoiceId {
    uint32_t slot = UINT32_MAX;
    uint32_t generation = 0;
    bool Valid() const { return slot != UINT32_MAX; }
    bool operator==(const VoiceId&) const = default;
};

enum class VoiceState : uint8_t {
    None = 0,       // no such voice
    Scheduled = 1,  // started, waiting for its start frame
    Playing = 2,
    Paused = 3,
    Ended = 4,  // stopped, or a clip that does not loop played to its end
};

const char* ToString(VoiceState state);

struct VoiceParams {
    float gainLeft = 1.0f;
    float gainRight = 1.0f;
    // Playback speed: 1 plays the clip at its own sample rate.
    float rate = 1.0f;
    // Extra passes after the first: 0 plays once, n plays n + 1 times, -1 loops forever.
    int32_t loops = 0;
    // First clip frame to play.
    int64_t startPosition = 0;
    // A small tag for statistics (pool kind, engine source).
    uint8_t bus = 0;
};

struct VoiceStatus {
    VoiceState state = VoiceState::None;
    // Clip frame the voice is at (within the current pass).
    int64_t position = 0;
    // Output frame of the voice's first audible sample; -1 until it has sounded.
    int64_t startedAtFrame = -1;
    // Completed passes over the clip.
    int32_t passes = 0;
};

}  // namespace engine
