#pragma once
// The active-and-enabled components of one type, in the order they became active, for the
// render collector (cameras, renderers, lights). A component adds itself in OnEnable and
// removes itself in OnDisable; removal leaves a hole that the next Compact closes, so both
// are O(1) and the order stays deterministic. Entries of destroyed objects read as null
// and are dropped too. T must befriend ActiveList<T> and hold `int activeListIndex_ = -1`.
#include <vector>

#include "engine/core/Handle.h"

namespace engine {

template <class T>
class ActiveList {
  public:
    static void Add(T* item) {
        if (item->activeListIndex_ >= 0) return;
        auto& l = Storage();
        item->activeListIndex_ = static_cast<int>(l.size());
        l.push_back(Handle<T>(item));
    }
    static void Remove(T* item) {
        int i = item->activeListIndex_;
        item->activeListIndex_ = -1;
        auto& l = Storage();
        if (i >= 0 && static_cast<size_t>(i) < l.size() && l[static_cast<size_t>(i)].Get() == item) {
            l[static_cast<size_t>(i)].Reset();
        }
    }
    // Drops holes and dead entries, keeping the order. No allocation.
    static void Compact() {
        auto& l = Storage();
        size_t out = 0;
        for (size_t i = 0; i < l.size(); ++i) {
            T* t = l[i].Get();
            if (!t) continue;
            t->activeListIndex_ = static_cast<int>(out);
            l[out++] = l[i];
        }
        l.resize(out);
    }
    // May hold nulls (holes, destroyed objects); Compact first for a dense list.
    static const std::vector<Handle<T>>& Items() { return Storage(); }

  private:
    static std::vector<Handle<T>>& Storage() {
        static std::vector<Handle<T>> items;
        return items;
    }
};

}  // namespace engine
