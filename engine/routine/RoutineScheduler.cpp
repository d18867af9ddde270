#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {
namespace {
RoutineScheduler* g_current = nullptr;
}

RoutineScheduler* RoutineScheduler::Current() { return g_current; }
void RoutineScheduler::SetCurrent(RoutineScheduler* s) { g_current = s; }

RoutineScheduler::~RoutineScheduler() {
    for (auto& s : states_) {
        if (s && s->top) s->top.destroy();
    }
    if (g_current == this) g_current = nullptr;
}

RoutineHandle RoutineScheduler::Start(Routine routine, ObjectId hostComponent, ObjectId hostObject) {
    if (!routine.Valid()) return {};
    auto state = std::make_unique<RoutineState>();
    RoutineState& s = *state;
    s.id = nextId_++;
    s.hostComponent = hostComponent;
    s.hostObject = hostObject;
    Routine::Handle h = routine.Release();
    h.promise().state = &s;
    s.top = h;
    s.current = h;
    states_.push_back(std::move(state));
    const RoutineHandle handle{s.id};
    RoutineState* sp = states_.back().get();
    Resume(*sp);
    if (sp->done) {
        Finish(*sp);
        return {};
    }
    return handle;
}

void RoutineScheduler::Resume(RoutineState& s) {
    s.wait = nullptr;
    s.running = true;
    std::coroutine_handle<> h = s.current;
    h.resume();
    s.running = false;
    if (s.stopRequested) s.done = true;
}

void RoutineScheduler::Finish(RoutineState& s) {
    if (s.top) {
        s.top.destroy();
        s.top = {};
    }
    s.current = {};
    s.wait = nullptr;
    s.done = true;
}

void RoutineScheduler::RequestStop(RoutineState& s) {
    if (s.done) return;
    if (s.running) {
        s.stopRequested = true;  // destroyed once it suspends
    } else {
        Finish(s);
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    for (auto& s : states_) {
        if (s && s->id == handle.id) RequestStop(*s);
    }
}

void RoutineScheduler::StopHostedByComponent(ObjectId component) {
    for (auto& s : states_) {
        if (s && s->hostComponent == component) RequestStop(*s);
    }
}

void RoutineScheduler::StopHostedByObject(ObjectId object) {
    for (auto& s : states_) {
        if (s && s->hostObject == object) RequestStop(*s);
    }
}

void RoutineScheduler::StopAll() {
    for (auto& s : states_) {
        if (s) RequestStop(*s);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    if (!handle) return false;
    for (const auto& s : states_) {
        if (s && s->id == handle.id) return !s->done;
    }
    return false;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (const auto& s : states_) n += (s && !s->done) ? 1 : 0;
    return n;
}

void RoutineScheduler::Run(bool endOfFrame) {
    ++ticking_;
    inEndOfFrame_ = endOfFrame;
    const int64_t frame = Time::FrameCount();
    // Routines started during this pass are not resumed by it (their waits began now).
    const size_t n = states_.size();
    for (size_t i = 0; i < n; ++i) {
        RoutineState* s = states_[i].get();
        if (!s || s->done || !s->wait || s->running) continue;
        if (s->wait->AtEndOfFrame() != endOfFrame) continue;
        if (endOfFrame) {
            if (s->suspendFrame == frame && s->suspendedInEndOfFrame) continue;
        } else if (s->suspendFrame >= frame) {
            continue;
        }
        if (!s->wait->IsReady()) continue;
        Resume(*s);
        if (s->done) Finish(*s);
    }
    inEndOfFrame_ = false;
    --ticking_;
    if (ticking_ == 0) Compact();
}

void RoutineScheduler::Tick() { Run(false); }
void RoutineScheduler::TickEndOfFrame() { Run(true); }

void RoutineScheduler::Compact() {
    std::erase_if(states_, [](const std::unique_ptr<RoutineState>& s) { return !s || (s->done && !s->top); });
}

void RoutineWait::Suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    s->wait = this;
    s->current = h;
    s->suspendFrame = Time::FrameCount();
    RoutineScheduler* sched = RoutineScheduler::Current();
    s->suspendedInEndOfFrame = sched && sched->inEndOfFrame_;
}

}  // namespace engine
