#pragma once
// Calls an action on each element of a range in order. An exception thrown by the action
// goes on to the caller.
#include <utility>

namespace tilehop {

namespace Varel {

class Extensions {
  public:
    template <typename Range, typename Action>
    static void ForEach(Range&& range, Action&& action) {
        for (auto&& element : range) action(element);
    }
};

}  // namespace Varel

}  // namespace tilehop
