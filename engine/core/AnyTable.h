#pragma once
// A table of string keys to values of any type that keeps insertion order (iteration is
// deterministic). A value of another type than asked for counts as absent.
#include <any>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class AnyTable {
  public:
    using Entry = std::pair<std::string, std::any>;

    bool Contains(std::string_view key) const { return Find(key) != nullptr; }
    // The value when present with type T, else nullptr.
    template <class T>
    const T* Get(std::string_view key) const {
        const std::any* v = Find(key);
        return v ? std::any_cast<T>(v) : nullptr;
    }
    template <class T>
    T* Get(std::string_view key) {
        std::any* v = Find(key);
        return v ? std::any_cast<T>(v) : nullptr;
    }
    template <class T>
    bool Is(std::string_view key) const {
        return Get<T>(key) != nullptr;
    }
    template <class T>
    T GetOr(std::string_view key, T fallback) const {
        const T* v = Get<T>(key);
        return v ? *v : fallback;
    }
    // Replaces the value of an existing key in place (its position stays).
    void Set(std::string key, std::any value);
    bool Remove(std::string_view key);
    void Clear() { entries_.clear(); }
    size_t Size() const { return entries_.size(); }
    bool Empty() const { return entries_.empty(); }
    const std::vector<Entry>& Entries() const { return entries_; }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

  private:
    const std::any* Find(std::string_view key) const;
    std::any* Find(std::string_view key);
    std::vector<Entry> entries_;
};

}  // namespace engine
