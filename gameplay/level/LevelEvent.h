#pragma once
// A multicast notification of the level model. It starts with one listener that does nothing, so
// raising it never needs a check; listeners run in the order they were added, over the list as it
// was when the event was raised (the list is copied on change, so raising allocates nothing).
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace tilehop {

template <typename Arg>
class LevelEvent {
  public:
    using Handler = std::function<void(Arg)>;
    using Token = uint64_t;

    LevelEvent() { Reset(); }

    Token Add(Handler handler) {
        Token token = ++lastToken;
        auto next = std::make_shared<List>(*handlers);
        next->emplace_back(token, std::move(handler));
        handlers = std::move(next);
        return token;
    }
    void Remove(Token token) {
        auto next = std::make_shared<List>(*handlers);
        std::erase_if(*next, [token](const auto& h) { return h.first == token; });
        handlers = std::move(next);
    }
    // Drops every listener and puts back the single listener that does nothing.
    void Reset() {
        auto next = std::make_shared<List>();
        next->emplace_back(0, [](Arg) {});
        handlers = std::move(next);
    }
    void Invoke(Arg arg) const {
        std::shared_ptr<const List> snapshot = handlers;
        for (const auto& h : *snapshot) h.second(arg);
    }
    size_t ListenerCount() const { return handlers->size(); }

  private:
    using List = std::vector<std::pair<Token, Handler>>;
    std::shared_ptr<const List> handlers;
    Token lastToken = 0;
};

}  // namespace tilehop
