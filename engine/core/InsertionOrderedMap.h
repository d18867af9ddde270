#pragma once
// A map that keeps its entries in insertion order (a vector of entries plus a key index), so
// walking it is deterministic. Replacing a value keeps the entry's place; erasing keeps the order
// of the rest. The key index is an open-addressed table that reuses its slots, so a grid that
// stores and frees cells every beat allocates nothing once it has grown to its working size.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

template <typename Key, typename Value>
class InsertionOrderedMap {
  public:
    using Entry = std::pair<Key, Value>;

    size_t Size() const { return entries.size(); }
    bool Empty() const { return entries.empty(); }
    void Reserve(size_t n) {
        entries.reserve(n);
        if (n * 4 > slots.size() * 3) Rehash(n);
    }
    void Clear() {
        entries.clear();
        for (Slot& slot : slots) slot = Slot{};
        used = 0;
    }

    bool Contains(const Key& key) const { return FindSlot(key) != kNone; }
    Value* Find(const Key& key) {
        const size_t at = FindSlot(key);
        return at == kNone ? nullptr : &entries[slots[at].index].second;
    }
    const Value* Find(const Key& key) const {
        const size_t at = FindSlot(key);
        return at == kNone ? nullptr : &entries[slots[at].index].second;
    }

    // Replaces the value of an existing key in place, else appends the entry.
    void Set(const Key& key, Value value) {
        if (const size_t at = FindSlot(key); at != kNone) {
            entries[slots[at].index].second = std::move(value);
            return;
        }
        if ((used + 1) * 4 > slots.size() * 3) Rehash(entries.size() + 1);
        size_t at = Home(key);
        size_t reuse = kNone;
        while (slots[at].state != kEmpty) {
            if (slots[at].state == kDeleted && reuse == kNone) reuse = at;
            at = (at + 1) & (slots.size() - 1);
        }
        if (reuse != kNone) {
            at = reuse;
        } else {
            ++used;
        }
        slots[at].key = key;
        slots[at].index = entries.size();
        slots[at].state = kFull;
        entries.emplace_back(key, std::move(value));
    }

    // Removes the key when present; true when something was removed.
    bool Erase(const Key& key) {
        const size_t slot = FindSlot(key);
        if (slot == kNone) return false;
        const size_t at = slots[slot].index;
        slots[slot].state = kDeleted;
        entries.erase(entries.begin() + static_cast<std::ptrdiff_t>(at));
        for (size_t i = at; i < entries.size(); ++i) slots[FindSlot(entries[i].first)].index = i;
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
        Rehash(entries.size());
        return removed;
    }

    const std::vector<Entry>& Entries() const { return entries; }
    auto begin() const { return entries.begin(); }
    auto end() const { return entries.end(); }

  private:
    static constexpr uint8_t kEmpty = 0, kFull = 1, kDeleted = 2;
    static constexpr size_t kNone = static_cast<size_t>(-1);
    struct Slot {
        Key key{};
        size_t index = 0;
        uint8_t state = kEmpty;
    };

    size_t Home(const Key& key) const { return std::hash<Key>{}(key)*0x9E3779B97F4A7C15ull >> 7 & (slots.size() - 1); }

    size_t FindSlot(const Key& key) const {
        if (slots.empty()) return kNone;
        for (size_t at = Home(key);; at = (at + 1) & (slots.size() - 1)) {
            const Slot& slot = slots[at];
            if (slot.state == kEmpty) return kNone;
            if (slot.state == kFull && slot.key == key) return at;
        }
    }

    // Rebuilds the index for at least `count` keys (dropping deleted slots).
    void Rehash(size_t count) {
        size_t size = 16;
        while (size * 3 < (count + 1) * 4) size *= 2;
        slots.assign(size, Slot{});
        used = 0;
        for (size_t i = 0; i < entries.size(); ++i) {
            size_t at = Home(entries[i].first);
            while (slots[at].state != kEmpty) at = (at + 1) & (slots.size() - 1);
            slots[at].key = entries[i].first;
            slots[at].index = i;
            slots[at].state = kFull;
            ++used;
        }
    }

    std::vector<Entry> entries;
    std::vector<Slot> slots;  // lookup only; never walked
    size_t used = 0;          // full and deleted slots
};

}  // namespace engine
