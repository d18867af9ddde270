/*
 * Keeps one record for each running tween, addressed by id, so callers hold ids and not pointers
 * into the list.
 */
#pragma once
// The component that hosts an object's tweens (added by Tweens on first use). Internal to
// engine/tween; use Tweens.
#include <memory>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/tween/Tweens.h"

namespace engine {

class TweenRunner : public Component {
    ENGINE_COMPONENT(TweenRunner)
  public:
    uint64_t Begin(float seconds, std::function<void(float)> step, TweenOptions options);
    bool Has(uint64_t id) const;
    void Kill(uint64_t id, bool complete);
    void KillAll(bool complete);
    int Count() const { return static_cast<int>(records_.size()); }

  protected:
    void OnDisable() override;

  private:
    struct Record {
        uint64_t id = 0;
        RoutineHandle routine;
        float seconds = 0.0f;
        double start = 0.0;
        std::function<void(float)> step;
        TweenOptions options;
    };
    Record* Find(uint64_t id);
    double Now(const Record& r) const;
    void Finish(uint64_t id, bool apply);
    Routine Run(uint64_t id);

    // Held by pointer so that a record, and the step being called in it, stays in place when that
    // step begins another tween and the vector grows.
    std::vector<std::unique_ptr<Record>> records_;
    // Shared by all runners and incremented before use, so 0 is free to mean no tween.
    static inline uint64_t nextId_ = 0;
};

}  // namespace engine
