/*
 * Registers a component's control names with the input module and withdraws them again; the
 * enabled flag makes repeated calls no-ops, keeping the module's reader counts balanced.
 */
#include "engine/input/ControlReaders.h"

#include "engine/input/Input.h"
#include "engine/input/InputModule.h"

namespace engine {

void ControlReaders::Enable() {
  if (enabled_) return;
  enabled_ = true;
  InputModule& input = Input::Module();
  for (const char* name : names_) input.AddControlReader(name);
}

void ControlReaders::Disable() {
  if (!enabled_) return;
  enabled_ = false;
  InputModule& input = Input::Module();
  for (const char* name : names_) input.RemoveControlReader(name);
}

}  // namespace engine
