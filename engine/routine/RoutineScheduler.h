#pragma once
// Runs the started routines of one world in the order they were started (FIFO).
// Per frame the world calls Tick() after Update and TickEndOfFrame() after rendering.
//
// Routines are also listed per host object and per host component, so stopping the routines
// of a host costs only that host's routines. Records of ended routines are kept for reuse.
#include <memory>
#include <vector>

#include "engine/routine/Routine.h"

namespace engine {

class RoutineScheduler {
  public:
    RoutineScheduler() = default;
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Runs the routine at once up to its first wait. Returns a null handle when it ended
    // already in that first step.
    RoutineHandle Start(Routine routine, ObjectId hostComponent, ObjectId hostObject);
    void Stop(RoutineHandle handle);
    void StopHostedByComponent(ObjectId component);
    void StopHostedByObject(ObjectId object);
    void StopAll();
    bool IsRunning(RoutineHandle handle) const;
    size_t Count() const;
    // Diagnostics: routine records ever taken from the heap (ended ones are reused).
    uint64_t RecordsAllocated() const { return recordsAllocated_; }

    void Tick();            // waits on frames, time, predicates and operations
    void TickEndOfFrame();  // end-of-frame waits

    // The scheduler of the current world (routines reach it from their waits).
    static RoutineScheduler* Current();
    static void SetCurrent(RoutineScheduler* s);

  private:
    void Resume(RoutineState& s);
    void Finish(RoutineState& s);
    void RequestStop(RoutineState& s);
    void Compact();
    void Run(bool endOfFrame);
    RoutineState* Find(RoutineHandle handle) const;

    // In start order, so ids ascend.
    std::vector<std::unique_ptr<RoutineState>> states_;
    std::vector<std::unique_ptr<RoutineState>> spare_;  // records of ended routines, for reuse
    // First routine of each host slot (ObjectId::index); the lists hold every generation.
    std::vector<RoutineState*> byObject_;
    std::vector<RoutineState*> byComponent_;
    uint64_t nextId_ = 1;
    uint64_t recordsAllocated_ = 0;
    int ticking_ = 0;
    bool inEndOfFrame_ = false;
    friend struct RoutineWait;
};

}  // namespace engine
