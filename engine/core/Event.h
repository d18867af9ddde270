#pragma once
// A multicast event: listeners run in subscription order. An Invoke works on the listener
// list as it was when the Invoke began: listeners added during it are not called by it, and
// listeners removed during it are still called by it. Add returns a token for Remove.
// Invoking never allocates; an event starts empty. Copying an event copies its listeners.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace engine {

struct EventToken {
    uint64_t id = 0;
    explicit operator bool() const { return id != 0; }
    bool operator==(const EventToken&) const = default;
};

template <class... Args>
class Event {
  public:
    using Listener = std::function<void(Args...)>;

    Event() = default;
    Event(const Event& o) { CopyFrom(o); }
    Event& operator=(const Event& o) {
        if (this != &o) {
            entries_.clear();
            CopyFrom(o);
        }
        return *this;
    }
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    EventToken Add(Listener listener) {
        auto e = std::make_unique<Entry>();
        e->fn = std::move(listener);
        e->token = ++nextToken_;
        e->addedAt = ++clock_;
        entries_.push_back(std::move(e));
        return EventToken{entries_.back()->token};
    }
    // Removing an unknown or already removed token does nothing.
    void Remove(EventToken token) {
        for (auto& e : entries_) {
            if (e->token == token.id && e->removedAt == 0) {
                e->removedAt = ++clock_;
                break;
            }
        }
        if (depth_ == 0) Purge();
    }
    void Clear() {
        for (auto& e : entries_) {
            if (e->removedAt == 0) e->removedAt = ++clock_;
        }
        if (depth_ == 0) Purge();
    }
    size_t Count() const {
        size_t n = 0;
        for (const auto& e : entries_) n += e->removedAt == 0 ? 1 : 0;
        return n;
    }
    bool Empty() const { return Count() == 0; }

    void Invoke(Args... args) {
        const uint64_t at = clock_;
        const size_t n = entries_.size();
        ++depth_;
        for (size_t i = 0; i < n; ++i) {
            Entry& e = *entries_[i];
            if (e.addedAt > at || (e.removedAt != 0 && e.removedAt <= at)) continue;
            e.fn(args...);
        }
        if (--depth_ == 0) Purge();
    }
    void operator()(Args... args) { Invoke(args...); }

  private:
    struct Entry {
        Listener fn;
        uint64_t token = 0;
        uint64_t addedAt = 0;
        uint64_t removedAt = 0;
    };
    void Purge() {
        std::erase_if(entries_, [](const std::unique_ptr<Entry>& e) { return e->removedAt != 0; });
    }
    void CopyFrom(const Event& o) {
        for (const auto& e : o.entries_) {
            if (e->removedAt != 0) continue;
            auto c = std::make_unique<Entry>(*e);
            entries_.push_back(std::move(c));
        }
        nextToken_ = o.nextToken_;
        clock_ = o.clock_;
    }

    std::vector<std::unique_ptr<Entry>> entries_;
    uint64_t nextToken_ = 0;
    uint64_t clock_ = 0;
    int depth_ = 0;
};

}  // namespace engine
