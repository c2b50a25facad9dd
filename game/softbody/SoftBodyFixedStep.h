#pragma once

namespace Norvane {

class QB_ConstraintsManager;
class QB_SoftBodyManager;

/// The soft bodies' share of one fixed step, as every scene driver runs it: the soft-body step
/// (collisions, links, deformation events, transforms), then, while bodies remain, the
/// integration and the snaps. Nothing without a manager or bodies; a null `constraints` skips the
/// integration.
void RunSoftBodyFixedStep(QB_SoftBodyManager* manager, QB_ConstraintsManager* constraints);

}  // namespace Norvane
