#pragma once

#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {

/// A push button: `onClick` runs when the pointer is pressed and released over it while it is
/// interactable.
class Button : public Selectable {
 public:
  Button() = default;

  UiEvent<>& onClick() { return onClick_; }

 protected:
  void OnPointerClick(const PointerEventData&) override;

 private:
  UiEvent<> onClick_;
};

}  // namespace engine
