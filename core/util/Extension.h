#pragma once
// List helpers.
#include <vector>

namespace tilehop {

class Extension {
  public:
    // For each index in the order given, removes the element at that index when it is below
    // the list's size at that moment; larger indices are skipped. The list shrinks as it goes,
    // so pass the indices in descending order. Returns the same list.
    template <typename T>
    static std::vector<T>& RemoveRange(std::vector<T>& list, const std::vector<int>& indecies) {
        for (int index : indecies) {
            if (index >= 0 && static_cast<size_t>(index) < list.size()) list.erase(list.begin() + index);
        }
        return list;
    }
};

}  // namespace tilehop
