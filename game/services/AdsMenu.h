#pragma once

#include "engine/core/Component.h"

/// A marker component of the advert menu object: no fields, no behaviour.
class AdsMenu : public engine::Component {
 public:
  const char* TypeName() const override { return "AdsMenu"; }
};
