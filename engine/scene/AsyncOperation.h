#pragma once
// Progress of an asynchronous scene load. While allowSceneActivation is false the load
// holds at progress 0.9, just short of done; setting it lets the switch happen at the end
// of that frame. A routine can `co_await` the operation.
#include <memory>

#include "engine/routine/Routine.h"

namespace engine {

class AsyncOperation {
  public:
    bool allowSceneActivation = true;

    bool IsDone() const { return done_; }
    float Progress() const { return progress_; }

    // World side.
    void SetProgress(float p) { progress_ = p; }
    void MarkDone() {
        done_ = true;
        progress_ = 1.0f;
    }

  private:
    bool done_ = false;
    float progress_ = 0.0f;
};

inline WaitForOperation operator co_await(std::shared_ptr<AsyncOperation> op) {
    return WaitForOperation(std::move(op));
}

}  // namespace engine
