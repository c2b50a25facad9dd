#pragma once

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

/// Multicast event: subscribers are callables added with `Add` (returns a token) and removed by
/// token. Invoking calls them in subscription order; a subscriber may add or remove subscribers
/// while the event is being raised (additions are called from the next raise on).
template <class... A>
class Event {
 public:
  using Handler = std::function<void(A...)>;
  using Token = int;

  Token Add(Handler handler) {
    const Token token = nextToken_++;
    handlers_.push_back({token, std::move(handler)});
    return token;
  }

  void Remove(Token token) {
    for (auto& entry : handlers_) {
      if (entry.token == token) entry.handler = nullptr;
    }
    if (depth_ == 0) Compact();
  }

  bool HasSubscribers() const {
    for (const auto& entry : handlers_) {
      if (entry.handler) return true;
    }
    return false;
  }

  void Invoke(A... args) {
    ++depth_;
    const std::size_t count = handlers_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (handlers_[i].handler) handlers_[i].handler(args...);
    }
    if (--depth_ == 0) Compact();
  }

  void Clear() {
    for (auto& entry : handlers_) entry.handler = nullptr;
    if (depth_ == 0) Compact();
  }

 private:
  struct Entry {
    Token token;
    Handler handler;
  };
  void Compact() {
    std::erase_if(handlers_, [](const Entry& e) { return !e.handler; });
  }
  std::vector<Entry> handlers_;
  Token nextToken_ = 1;
  int depth_ = 0;
};

}  // namespace engine
