#pragma once
// Players that tap for a headless run. After every frame a player looks at the game scene and
// schedules taps on the headless input script.
//
// Both players tap what the start needs: once the run is initialised and taps reach it, a tap
// shows the ball (when no start machine dropped it yet) and the next tap starts the run.
// IdlePlayer never taps after that. OraclePlayer taps only where a jump is needed: whenever
// the ball controller has entered a new beat, it asks which move the ball's cell calls for and,
// for a jump up or a jump forward, taps at that beat's time plus tapOffset seconds. Input is
// read once per frame, so a tap lands in the frame nearest its time on the side away from the
// beat: at or after it for offsets from 0 up, at or before it for negative offsets. A time
// within kClockRounding of a frame's start counts as that frame (the clock's float rounding).
#include <cstdint>

namespace engine {
class InputScript;
}
namespace tilehop {

class GameController;

class AutoPlayer {
  public:
    virtual ~AutoPlayer() = default;
    // Call after every frame.
    void AfterFrame(engine::InputScript& script);
    // Taps scheduled so far (start taps included).
    int32_t TapsScheduled() const { return taps; }

  protected:
    virtual void WhilePlaying(GameController& /*game*/, engine::InputScript& /*script*/) {}
    virtual void OnNotPlaying() {}
    void CountTap() { ++taps; }

  private:
    int64_t lastStartTapFrame = -100;
    int32_t taps = 0;
};

class IdlePlayer final : public AutoPlayer {};

class OraclePlayer final : public AutoPlayer {
  public:
    static constexpr double kClockRounding = 1e-4;

    explicit OraclePlayer(double tapOffset_ = 0.0) : tapOffset(tapOffset_) {}
    double tapOffset;

  protected:
    void WhilePlaying(GameController& game, engine::InputScript& script) override;
    void OnNotPlaying() override { handledBeatTime = 0.0f; }

  private:
    // The beat time of the last beat decided on; beat 0 is decided by the starting tap.
    float handledBeatTime = 0.0f;
};

}  // namespace tilehop
