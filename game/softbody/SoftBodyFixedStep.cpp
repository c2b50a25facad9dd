#include "game/softbody/SoftBodyFixedStep.h"

#include "game/softbody/QB_ConstraintsManager.h"
#include "game/softbody/QB_SoftBodyManager.h"

namespace Norvane {

void RunSoftBodyFixedStep(QB_SoftBodyManager* manager, QB_ConstraintsManager* constraints) {
  if (!manager || manager->softBodiesCount() == 0) return;
  manager->UpdateStep();
  // Tested again: an unregistration queued during the step is applied at its end.
  if (manager->softBodiesCount() > 0 && constraints) constraints->UpdateStep();
}

}  // namespace Norvane
