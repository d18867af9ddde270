/*
 * Drives coroutines from one list of records kept in start order. Start runs the first step;
 * RoutineWait::Suspend then notes in the record which coroutine waits, on what and since which
 * frame, and Run reads this back to decide whether to resume it. Stopping destroys the coroutine
 * frame but leaves the record in the list and in its host lists. Compact takes ended records out
 * once the outermost pass is over, so a pass in progress keeps its indexes and links.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>

#include "engine/time/Time.h"

namespace engine {
namespace {
RoutineScheduler* g_current = nullptr;

// Ended records kept beyond this many are freed.
constexpr size_t kMaxSpareRecords = 4096;

using Link = RoutineState* RoutineState::*;

// Appends s to the circular list of its host slot.
void LinkAtTail(std::vector<RoutineState*>& heads, uint32_t slot, RoutineState* s, Link next, Link prev) {
    // Growing to at least double keeps rising slots from resizing each time: slot 4 with 4 heads
    // gives max(5, 8) = 8.
    if (slot >= heads.size()) heads.resize(std::max<size_t>(static_cast<size_t>(slot) + 1, heads.size() * 2), nullptr);
    RoutineState*& head = heads[slot];
    if (head == nullptr) {
        head = s;
        s->*next = s;
        s->*prev = s;
        return;
    }
    // The list is circular, so the head's prev is the tail and appending needs no walk.
    RoutineState* tail = head->*prev;
    tail->*next = s;
    s->*prev = tail;
    s->*next = head;
    head->*prev = s;
}

void Unlink(std::vector<RoutineState*>& heads, uint32_t slot, RoutineState* s, Link next, Link prev) {
    // A null link means not listed; a lone entry points to itself, so the two cases stay distinct.
    if (s->*next == nullptr) return;
    RoutineState*& head = heads[slot];
    if (s->*next == s) {
        head = nullptr;
    } else {
        (s->*prev)->*next = s->*next;
        (s->*next)->*prev = s->*prev;
        if (head == s) head = s->*next;
    }
    s->*next = nullptr;
    s->*prev = nullptr;
}

// Calls fn for each routine listed under the slot, in start order. Records stay listed until
// Compact, so fn may stop routines (and destroy frames) freely.
template <class Fn>
void ForEachListed(const std::vector<RoutineState*>& heads, uint32_t slot, Link next, Fn fn) {
    if (slot >= heads.size() || heads[slot] == nullptr) return;
    RoutineState* const head = heads[slot];
    RoutineState* s = head;
    do {
        // Read before fn runs. From the tail it is the head, so a routine that fn appends behind
        // the tail is not visited.
        RoutineState* following = s->*next;
        fn(*s);
        s = following;
    } while (s != head && s != nullptr);
}

}  // namespace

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
    std::unique_ptr<RoutineState> state;
    if (!spare_.empty()) {
        state = std::move(spare_.back());
        spare_.pop_back();
        *state = RoutineState{};
    } else {
        state = std::make_unique<RoutineState>();
        ++recordsAllocated_;
    }
    RoutineState& s = *state;
    // Ids only grow and records are appended in the same order, which keeps states_ sorted for
    // Find. A reused record gets a new id, so handles to its former routine no longer match.
    s.id = nextId_++;
    s.hostComponent = hostComponent;
    s.hostObject = hostObject;
    Routine::Handle h = routine.Release();
    // Must be set before the first resume, because Suspend reaches the record through the promise.
    h.promise().state = &s;
    s.top = h;
    s.current = h;
    states_.push_back(std::move(state));
    LinkAtTail(byObject_, hostObject.index, &s, &RoutineState::nextOfObject, &RoutineState::prevOfObject);
    LinkAtTail(byComponent_, hostComponent.index, &s, &RoutineState::nextOfComponent, &RoutineState::prevOfComponent);
    const RoutineHandle handle{s.id};
    RoutineState* sp = states_.back().get();
    Resume(*sp);
    // Also true when a stop was requested during the first step.
    if (sp->done) {
        Finish(*sp);
        return {};
    }
    return handle;
}

void RoutineScheduler::Resume(RoutineState& s) {
    s.wait = nullptr;
    s.running = true;
    // Copied, since Suspend may overwrite s.current while the coroutine runs.
    std::coroutine_handle<> h = s.current;
    h.resume();
    s.running = false;
    // A stop requested during the step takes effect here; Start and Run then see done and call
    // Finish.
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
    // Destroying a coroutine that is not suspended is undefined behaviour, so a routine that stops
    // itself, or is stopped by code it calls, is only flagged.
    if (s.running) {
        s.stopRequested = true;  // destroyed once it suspends
    } else {
        Finish(s);
    }
}

// Ended records are still found until Compact removes them, which is why IsRunning also checks
// done.
RoutineState* RoutineScheduler::Find(RoutineHandle handle) const {
    if (!handle) return nullptr;
    auto it = std::lower_bound(states_.begin(), states_.end(), handle.id,
                               [](const std::unique_ptr<RoutineState>& s, uint64_t id) { return s->id < id; });
    return it != states_.end() && (*it)->id == handle.id ? it->get() : nullptr;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    if (RoutineState* s = Find(handle)) RequestStop(*s);
}

void RoutineScheduler::StopHostedByComponent(ObjectId component) {
    ForEachListed(byComponent_, component.index, &RoutineState::nextOfComponent, [&](RoutineState& s) {
        // The list is chosen by slot index alone, so the full id is compared to spare routines of
        // another host that used the same slot.
        if (s.hostComponent == component) RequestStop(s);
    });
}

void RoutineScheduler::StopHostedByObject(ObjectId object) {
    ForEachListed(byObject_, object.index, &RoutineState::nextOfObject, [&](RoutineState& s) {
        if (s.hostObject == object) RequestStop(s);
    });
}

void RoutineScheduler::StopAll() {
    for (auto& s : states_) {
        if (s) RequestStop(*s);
    }
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    const RoutineState* s = Find(handle);
    return s != nullptr && !s->done;
}

size_t RoutineScheduler::Count() const {
    size_t n = 0;
    for (const auto& s : states_) n += (s && !s->done) ? 1 : 0;
    return n;
}

void RoutineScheduler::Run(bool endOfFrame) {
    // Counts nested passes, so that a pass started from within a routine leaves compaction to the
    // outermost one.
    ++ticking_;
    inEndOfFrame_ = endOfFrame;
    const int64_t frame = Time::FrameCount();
    // Routines started during this pass are not resumed by it (their waits began now).
    const size_t n = states_.size();
    for (size_t i = 0; i < n; ++i) {
        // Indexed afresh each time, because a resumed routine may start others and make states_
        // reallocate.
        RoutineState* s = states_[i].get();
        if (!s || s->done || !s->wait || s->running) continue;
        if (s->wait->AtEndOfFrame() != endOfFrame) continue;
        // A wait for the end of frame begun in frame 10 is met by that frame's end pass, unless it
        // began in that very pass; then it holds until frame 11. Other waits begun in frame 10 are
        // first checked in frame 11.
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
    size_t kept = 0;
    for (size_t i = 0; i < states_.size(); ++i) {
        std::unique_ptr<RoutineState>& s = states_[i];
        // Being done is not enough: Resume can set it before Finish has destroyed the coroutine
        // frame.
        if (s->done && !s->top) {
            Unlink(byObject_, s->hostObject.index, s.get(), &RoutineState::nextOfObject, &RoutineState::prevOfObject);
            Unlink(byComponent_, s->hostComponent.index, s.get(), &RoutineState::nextOfComponent,
                   &RoutineState::prevOfComponent);
            // Unlinking comes first because it needs the record, which moves away here. With the
            // spare list full, the reset below frees it instead.
            if (spare_.size() < kMaxSpareRecords) spare_.push_back(std::move(s));
            s.reset();
            continue;
        }
        // Shifting survivors down keeps their order: with 1 and 3 ended, 1 2 3 4 becomes 2 4, and
        // ids still ascend.
        if (kept != i) states_[kept] = std::move(s);
        ++kept;
    }
    states_.resize(kept);
}

void RoutineWait::Suspend(Routine::Handle h) {
    RoutineState* s = h.promise().state;
    s->wait = this;
    // Only current changes, not top: Resume continues the coroutine that waits, while Finish
    // destroys from the top one.
    s->current = h;
    s->suspendFrame = Time::FrameCount();
    RoutineScheduler* sched = RoutineScheduler::Current();
    s->suspendedInEndOfFrame = sched && sched->inEndOfFrame_;
}

}  // namespace engine
