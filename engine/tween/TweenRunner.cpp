/*
 * Runs a tween as a record plus a coroutine that knows it only by id. Begin stores the record and
 * starts Run, which steps the eased value once per frame until the duration has passed; Finish
 * then removes the record and applies the end. Kill stops the coroutine first and goes through the
 * same Finish.
 */
#include "engine/tween/TweenRunner.h"

#include "engine/time/Time.h"

namespace engine {

namespace {
// Clocks add up frame deltas: ten steps of 0.1 s make 0.9999999999999999 s.
constexpr double kTimeTolerance = 1e-6;
}  // namespace

uint64_t TweenRunner::Begin(float seconds, std::function<void(float)> step, TweenOptions options) {
    auto record = std::make_unique<Record>();
    const uint64_t id = ++nextId_;
    record->id = id;
    record->seconds = seconds;
    record->step = std::move(step);
    record->options = std::move(options);
    record->start = Now(*record);
    records_.push_back(std::move(record));
    // Handled without a coroutine: Run divides by seconds, which must be above 0 there.
    if (seconds <= 0.0f) {
        Finish(id, true);
        return id;
    }
    const RoutineHandle routine = StartCoroutine(Run(id));  // applies the start value at once
    if (!routine) {                                         // an inactive object: refused and logged
        std::erase_if(records_, [id](const std::unique_ptr<Record>& r) { return r->id == id; });
        return 0;
    }
    // Run has already made its first step here, and that step may have ended the tween, so the
    // record is looked up again.
    if (Record* r = Find(id)) r->routine = routine;
    return id;
}

TweenRunner::Record* TweenRunner::Find(uint64_t id) {
    for (auto& r : records_)
        if (r->id == id) return r.get();
    return nullptr;
}

bool TweenRunner::Has(uint64_t id) const {
    for (const auto& r : records_)
        if (r->id == id) return true;
    return false;
}

double TweenRunner::Now(const Record& r) const {
    return r.options.clock == TweenClock::Real ? Time::RealtimeAsDouble() : Time::TimeAsDouble();
}

void TweenRunner::Finish(uint64_t id, bool apply) {
    Record* r = Find(id);
    if (!r) return;
    // Take the callbacks out first: they may start or kill tweens of this runner.
    std::function<void(float)> step = std::move(r->step);
    std::function<void()> done = std::move(r->options.onComplete);
    // With the record gone before the callbacks run, a Kill from inside one finds nothing, so
    // onComplete cannot run twice.
    std::erase_if(records_, [id](const std::unique_ptr<Record>& rec) { return rec->id == id; });
    if (!apply) return;
    if (step) step(1.0f);
    if (done) done();
}

Routine TweenRunner::Run(uint64_t id) {
    for (;;) {
        // Looked up anew after every wait, as the record may have been removed between frames.
        Record* r = Find(id);
        if (!r) co_return;
        const double elapsed = Now(*r) - r->start;
        const double u = elapsed / static_cast<double>(r->seconds);
        // The end goes through Finish, so the last step gets exactly 1 and not an overshot u such
        // as 1.03.
        if (elapsed >= static_cast<double>(r->seconds) - kTimeTolerance) {
            Finish(id, true);
            co_return;
        }
        r->step(Evaluate(r->options.ease, static_cast<float>(u)));
        co_await NextFrame();
    }
}

void TweenRunner::Kill(uint64_t id, bool complete) {
    Record* r = Find(id);
    if (!r) return;
    if (r->routine) StopCoroutine(r->routine);
    Finish(id, complete);
}

void TweenRunner::KillAll(bool complete) {
    // The ids are copied because Kill erases from records_; tweens that a callback starts
    // meanwhile are not in the copy and live on.
    std::vector<uint64_t> ids;
    for (const auto& r : records_) ids.push_back(r->id);
    for (uint64_t id : ids) Kill(id, complete);
}

void TweenRunner::OnDisable() { records_.clear(); }  // the object's routines have stopped

}  // namespace engine
