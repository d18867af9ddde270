/*
 * Passes control between nested coroutines and decides when waits are over. Awaiting a Routine
 * links the child to its parent and starts it at once; on success the child's end resumes the
 * parent directly. Timed waits store an absolute deadline when they suspend, and IsReady compares
 * it with the matching clock.
 */
#include "engine/routine/Routine.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/AsyncOperation.h"
#include "engine/time/Time.h"

namespace engine {

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (p.continuation && !p.failed) return p.continuation;
    // The outermost routine ended, or a failure ends the whole routine.
    if (p.state) p.state->done = true;
    // Hands control back to whoever resumed the routine. After a failure the parents stay
    // suspended, as their continuation is skipped.
    return std::noop_coroutine();
}

void Routine::promise_type::unhandled_exception() {
    failed = true;
    try {
        // Rethrows the exception in flight so the handlers below can tell its type.
        throw;
    } catch (const std::exception& e) {
        Log::Exception(std::string("Exception in routine: ") + e.what());
    } catch (...) {
        Log::Exception("Exception in routine: unknown exception");
    }
}

Routine& Routine::operator=(Routine&& o) noexcept {
    if (this != &o) {
        if (handle_) handle_.destroy();
        handle_ = o.handle_;
        o.handle_ = {};
    }
    return *this;
}

Routine::~Routine() {
    if (handle_) handle_.destroy();
}

std::coroutine_handle<> Routine::await_suspend(Handle parent) noexcept {
    promise_type& child = handle_.promise();
    // The child shares the parent's scheduler record, so a wait at any nesting depth is recorded
    // on the same started routine.
    child.state = parent.promise().state;
    child.continuation = parent;
    if (child.state) child.state->current = handle_;
    return handle_;
}

void WaitForFrames::await_suspend(Routine::Handle h) {
    Suspend(h);
    // Waiting 2 frames from frame 10 becomes ready at frame 12.
    untilFrame = Time::FrameCount() + frames;
}
bool WaitForFrames::IsReady() const { return Time::FrameCount() >= untilFrame; }

void WaitForSeconds::await_suspend(Routine::Handle h) {
    Suspend(h);
    until = Time::TimeAsDouble() + seconds;
}
bool WaitForSeconds::IsReady() const { return Time::TimeAsDouble() >= until; }

void WaitForSecondsRealtime::await_suspend(Routine::Handle h) {
    Suspend(h);
    until = Time::RealtimeAsDouble() + seconds;
}
bool WaitForSecondsRealtime::IsReady() const { return Time::RealtimeAsDouble() >= until; }

bool WaitForOperation::await_ready() const { return !op || op->IsDone(); }

bool WaitForRoutine::await_ready() const {
    RoutineScheduler* s = RoutineScheduler::Current();
    // With no current scheduler there is nothing to wait for, so the await continues at once.
    return !s || !s->IsRunning(handle);
}

}  // namespace engine
