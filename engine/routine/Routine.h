#pragma once
// Resumable routines as C++20 coroutines. A routine is a function returning engine::Routine
// that co_awaits the waits below; a component hosts it (Component::StartCoroutine).
//
//   engine::Routine Blink() {
//       while (true) {
//           co_await engine::WaitForSeconds(0.5f);   // game (scaled) time
//           co_await engine::WaitUntil([this] { return ready; });
//           co_await Fade();                        // nested routine: resumes when it ends
//       }
//   }
//
// Member coroutines capture `this` safely (the routine dies with its host). Do not start
// capturing lambdas as routines: their captures die with the lambda object.
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/core/Object.h"
#include "engine/routine/RoutineFramePool.h"

namespace engine {

class AsyncOperation;
struct RoutineWait;

// Scheduler record of one started routine (owned by the world's scheduler).
struct RoutineState {
    uint64_t id = 0;
    ObjectId hostComponent;
    ObjectId hostObject;
    std::coroutine_handle<> top;      // the outermost routine's frame
    std::coroutine_handle<> current;  // the innermost suspended frame, resumed next
    RoutineWait* wait = nullptr;      // lives in the suspended frame
    int64_t suspendFrame = 0;
    bool suspendedInEndOfFrame = false;
    bool running = false;
    bool done = false;
    bool stopRequested = false;
    // The scheduler's lists of the routines of one host object and of one host component
    // (circular, in start order).
    RoutineState* nextOfObject = nullptr;
    RoutineState* prevOfObject = nullptr;
    RoutineState* nextOfComponent = nullptr;
    RoutineState* prevOfComponent = nullptr;
};

class Routine {
  public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle h) noexcept;
        void await_resume() const noexcept {}
    };

    struct promise_type {
        RoutineState* state = nullptr;
        std::coroutine_handle<> continuation;
        bool failed = false;
        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception();

        // Frames come from the routine frame pool (see RoutineFramePool.h).
        static void* operator new(std::size_t size) { return RoutineFramePool::Allocate(size); }
        static void operator delete(void* p, std::size_t size) noexcept { RoutineFramePool::Release(p, size); }
    };

    Routine() = default;
    Routine(Routine&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
    Routine& operator=(Routine&& o) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine();

    bool Valid() const { return static_cast<bool>(handle_); }
    // Gives up ownership of the frame (the scheduler takes it).
    Handle Release() {
        Handle h = handle_;
        handle_ = {};
        return h;
    }

    // Awaiting a routine runs it at once as a nested step of the awaiting routine.
    bool await_ready() const noexcept { return !handle_ || handle_.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume() const noexcept {}

  private:
    explicit Routine(Handle h) : handle_(h) {}
    Handle handle_;
};

// Identifies a started routine; a default handle refers to none.
struct RoutineHandle {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const RoutineHandle&) const = default;
};

// Base of every wait: the scheduler asks IsReady once per frame in its phase.
struct RoutineWait {
    virtual ~RoutineWait() = default;
    virtual bool IsReady() const = 0;
    virtual bool AtEndOfFrame() const { return false; }
    void Suspend(Routine::Handle h);  // records this wait on the routine's state
};

// Resumes after n frames (n = 1: the next frame).
struct WaitForFrames : RoutineWait {
    explicit WaitForFrames(int frames = 1) : frames(frames) {}
    bool await_ready() const noexcept { return frames <= 0; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
    bool IsReady() const override;
    int frames;
    int64_t untilFrame = 0;
};

struct NextFrame : WaitForFrames {
    NextFrame() : WaitForFrames(1) {}
};

// Resumes once game (scaled) time has advanced by the given seconds.
struct WaitForSeconds : RoutineWait {
    explicit WaitForSeconds(double seconds) : seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
    bool IsReady() const override;
    double seconds;
    double until = 0.0;
};

// Resumes once real (unscaled) time has advanced by the given seconds.
struct WaitForSecondsRealtime : RoutineWait {
    explicit WaitForSecondsRealtime(double seconds) : seconds(seconds) {}
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h);
    void await_resume() const noexcept {}
    bool IsReady() const override;
    double seconds;
    double until = 0.0;
};

// Resumes at the end of the current frame (after rendering).
struct WaitForEndOfFrame : RoutineWait {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::Handle h) { Suspend(h); }
    void await_resume() const noexcept {}
    bool IsReady() const override { return true; }
    bool AtEndOfFrame() const override { return true; }
};

// Checks the predicate at once, then once per frame until it holds.
template <class Pred>
struct WaitUntil : RoutineWait {
    explicit WaitUntil(Pred p) : pred(std::move(p)) {}
    bool await_ready() { return static_cast<bool>(pred()); }
    void await_suspend(Routine::Handle h) { Suspend(h); }
    void await_resume() const noexcept {}
    bool IsReady() const override { return static_cast<bool>(pred()); }
    mutable Pred pred;
};

// Resumes once the operation (a scene load) is done.
struct WaitForOperation : RoutineWait {
    explicit WaitForOperation(std::shared_ptr<AsyncOperation> op) : op(std::move(op)) {}
    bool await_ready() const;
    void await_suspend(Routine::Handle h) { Suspend(h); }
    void await_resume() const noexcept {}
    bool IsReady() const override { return await_ready(); }
    std::shared_ptr<AsyncOperation> op;
};

// Resumes once another started routine has ended (or was stopped).
struct WaitForRoutine : RoutineWait {
    explicit WaitForRoutine(RoutineHandle h) : handle(h) {}
    bool await_ready() const;
    void await_suspend(Routine::Handle h) { Suspend(h); }
    void await_resume() const noexcept {}
    bool IsReady() const override { return await_ready(); }
    RoutineHandle handle;
};

}  // namespace engine
