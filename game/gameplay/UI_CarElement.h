#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Image;
class Text;
class Toggle;
}  // namespace engine

/// One cell of the garage's car and modification lists: its label, picture and toggle, and the
/// car or modification index it stands for. `carBuyed` is a picture the cell carries without any
/// behaviour of its own.
class UI_CarElement : public engine::Component {
 public:
  UI_CarElement() { SetReceivesCallbacks(false); }

  engine::Ref<engine::Text> carName;
  engine::Ref<engine::Image> carImage;
  engine::Ref<engine::Toggle> carToggle;
  engine::Ref<engine::Image> carBuyed;
  int carIndex = 0;

  const char* TypeName() const override { return "UI_CarElement"; }
};
