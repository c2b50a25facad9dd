#pragma once

#include <algorithm>
#include <functional>
#include <vector>

#include "engine/core/Event.h"

namespace engine {

/// The listener list of a UI control (a click, a value change). Listeners run in the order they
/// were added; one may add or remove listeners while the event is raised.
template <class... A>
class UiEvent {
 public:
  using Listener = std::function<void(A...)>;
  using Token = typename Event<A...>::Token;

  Token AddListener(Listener listener) {
    const Token token = event_.Add(std::move(listener));
    tokens_.push_back(token);
    return token;
  }
  void RemoveListener(Token token) {
    event_.Remove(token);
    std::erase(tokens_, token);
  }
  void RemoveAllListeners() {
    event_.Clear();
    tokens_.clear();
  }
  int listenerCount() const { return static_cast<int>(tokens_.size()); }
  void Invoke(A... args) { event_.Invoke(args...); }

 private:
  Event<A...> event_;
  std::vector<Token> tokens_;
};

}  // namespace engine
