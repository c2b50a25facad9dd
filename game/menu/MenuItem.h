#pragma once

#include "engine/core/Ref.h"
#include "engine/ui/CanvasGroup.h"

/// One panel of the main menu: the canvas group that fades it and gates its input.
struct MenuItem {
  engine::Ref<engine::CanvasGroup> panel;
};
