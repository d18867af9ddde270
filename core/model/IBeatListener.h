#pragma once

namespace tilehop {

// Receives the beat clock's notifications. Beat times are exact multiples of the beat length.
class IBeatListener {
  public:
    virtual ~IBeatListener() = default;
    virtual void Play(float beatLength) = 0;
    virtual void Stop() = 0;
    // The exact time of beat beatIndex has been passed.
    virtual void Beat(int beatIndex, float beatTime) = 0;
    // beatIndex has become the nearest beat.
    virtual void EnteringBeat(int beatIndex, float beatTime) = 0;
    // beatIndex has stopped being the nearest beat.
    virtual void LeavingBeat(int beatIndex, float beatTime) = 0;
};

}  // namespace tilehop
