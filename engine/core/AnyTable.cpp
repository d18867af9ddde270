/*
 * Finds keys by walking the entry vector from the front, so there is no index to keep in step but
 * each lookup takes time in proportion to the table's size.
 */
#include "engine/core/AnyTable.h"

#include <algorithm>

namespace engine {

void AnyTable::Set(std::string key, std::any value) {
    if (std::any* v = Find(key)) {
        *v = std::move(value);
        return;
    }
    // Appending can move the vector's storage, so pointers from an earlier Get may no longer hold.
    entries_.emplace_back(std::move(key), std::move(value));
}

bool AnyTable::Remove(std::string_view key) {
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
    if (it == entries_.end()) return false;
    entries_.erase(it);
    return true;
}

const std::any* AnyTable::Find(std::string_view key) const {
    for (const Entry& e : entries_) {
        if (e.first == key) return &e.second;
    }
    return nullptr;
}

std::any* AnyTable::Find(std::string_view key) {
    for (Entry& e : entries_) {
        if (e.first == key) return &e.second;
    }
    return nullptr;
}

}  // namespace engine
