#pragma once
// Cycling through a list of choices.
#include <algorithm>
#include <cassert>
#include <vector>

namespace tilehop {

class Helper {
  public:
    // The element after the first occurrence of item; after the last comes the first. An item
    // that is not in the list gives the first element. The list must not be empty.
    template <typename T>
    static const T& NextOf(const std::vector<T>& list, const T& item) {
        assert(!list.empty() && "NextOf needs a non-empty list");
        auto it = std::find(list.begin(), list.end(), item);
        if (it == list.end() || ++it == list.end()) return list.front();
        return *it;
    }
};

}  // namespace tilehop
