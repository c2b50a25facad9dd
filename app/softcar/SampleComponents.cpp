/*
 * Ties the names used for the sample components, their fields and their methods to the C++ members
 * behind them. A member missing from these chains is not registered here, so additions and renames
 * must be repeated in this list.
 */
#include "app/softcar/SampleComponents.h"

#include "app/softcar/SampleMenu.h"
#include "app/softcar/SampleProbe.h"
#include "engine/content/ComponentRegistry.h"

namespace softcar {

void RegisterSampleComponents(engine::ComponentRegistry& registry) {
  registry.Register<SampleProbe>("SampleProbe")
      .Field("watched", &SampleProbe::watched)
      .Field("axis", &SampleProbe::axis)
      .Field("button", &SampleProbe::button)
      .Field("routineInterval", &SampleProbe::routineInterval);
  registry.Register<SampleMenu>("SampleMenu")
      .Method("Quit", &SampleMenu::Quit)
      .Method("OpenPage", &SampleMenu::OpenPage)
      .Method("SetLevel", &SampleMenu::SetLevel);
}

}  // namespace softcar
