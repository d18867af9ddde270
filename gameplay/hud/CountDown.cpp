/*
 * Runs one countdown at a time as a coroutine and reports it through two replaceable callbacks.
 */
#include "gameplay/hud/CountDown.h"

namespace tilehop {

void CountDown::FinalCountdown(int seconds) {
    if (counting) StopCoroutine(routine);
    counting = false;
    if (seconds <= 0) {
        if (OnCountDownFinished) OnCountDownFinished();
        return;
    }
    counting = true;
    routine = StartCoroutine(Count(seconds));
}

void CountDown::StopCountdown() {
    if (counting) StopCoroutine(routine);
    counting = false;
    // The callbacks are dropped too, so they must be set again before the next countdown.
    OnCountDownFinished = [] {};
    OnTick = [](int) {};
}

engine::Routine CountDown::Count(int seconds) {
    while (seconds > 0) {
        if (paused) {
            co_await engine::NextFrame();
            continue;
        }
        if (OnTick) OnTick(seconds);
        co_await engine::WaitForSecondsRealtime(1.0);
        --seconds;
    }
    // Cleared before the callback, so a callback that calls FinalCountdown does not stop the
    // routine it is running in.
    counting = false;
    if (OnCountDownFinished) OnCountDownFinished();
}

}  // namespace tilehop
