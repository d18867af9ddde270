#pragma once
// A map that keeps its entries in insertion order (a vector of entries plus a key index), so
// walking it is deterministic. Replacing a value keeps the entry's place; erasing keeps the order
// of the rest.
#include <cstddef>
#include <unordered_map>
#include <utility>
#include <vector>

template <typename Key, typename Value>
class InsertionOrderedMap {
public:
    using Entry = std::pair<Key, Value>;

    size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    void Reserve(size_t n) {
        entries.reserve(n);
        slots.reserve(n);
    }
    void Clear() {
        entries.clear();
        slots.clear();
    }

    bool Contains(const Key& key) const { return slots.find(key) != slots.end(); }
    Value* Find(const Key& key) {
        auto it = slots.find(key);
        return it == slots.end() ? nullptr : &entries[it->second].second;
    }
    const Value* Find(const Key& key) const {
        auto it = slots.find(key);
        return it == slots.end() ? nullptr : &entries[it->second].second;
    }

    // Replaces the value of an existing key in place, else appends the entry.
    void Set(const Key& key, Value value) {
        auto [it, added] = slots.try_emplace(key, entries.size());
        if (added) {
            entries.emplace_back(key, std::move(value));
        } else {
            entries[it->second].second = std::move(value);
        }
    }

    // Removes the key when present; true when something was removed.
    bool Erase(const Key& key) {
        auto it = slots.find(key);
        if (it == slots.end()) return false;
        size_t at = it->second;
        slots.erase(it);
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
        for (size_t i = at; i < entries.size(); ++i) slots[entries[i].first] = i;
        return true;
    }

    // Removes every entry for which pred(key, value) holds, in one pass; returns how many.
    template <typename Pred>
    size_t EraseIf(Pred pred) {
        size_t kept = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            if (pred(static_cast<const Key&>(entries[i].first), static_cast<const Value&>(entries[i].second))) continue;
            if (kept != i) entries[kept] = std::move(entries[i]);
            ++kept;
        }
        size_t removed = entries.size() - kept;
        if (removed == 0) return 0;
        entries.resize(kept);
        slots.clear();
        for (size_t i = 0; i < entries.size(); ++i) slots.emplace(entries[i].first, i);
        return removed;
    }

    const std::vector<Entry>& Entries() const { return entries; }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

private:
    std::vector<Entry> entries;
    std::unordered_map<Key, size_t> slots;  // lookup only; never walked
};
