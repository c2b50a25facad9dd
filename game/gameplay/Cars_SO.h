#pragma once

#include <span>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "game/gameplay/CarItemUI.h"
#include "game/gameplay/CarModificationUI.h"

/// The car catalogue (data asset "Cars_SO"): the cars in garage order. A car's position in
/// `carItems` is the car index that "CurrentCarItem" and the unlock counters store. Read-only while
/// the game runs; the two operations below serve authoring.
class Cars_SO : public engine::ScriptableObject {
 public:
  std::vector<CarItemUI> carItems;

  /// The drive type of a car from the axles of the drivetrain controller on its object (see
  /// DriveTypeOfAxles); RWD for a car without one.
  CarModificationUI::CarDriveType GetCarDriveType(const engine::GameObject& car) const;

  /// The drive type of a car whose axles, in axle order, drive or not: AWD when axles 0 and 1 both
  /// drive, FWD when axle 0 drives and axle 1 does not or is missing, RWD otherwise (also when
  /// only axle 1 drives, or none).
  static CarModificationUI::CarDriveType DriveTypeOfAxles(std::span<const bool> axleDrives);

  /// The first car named exactly `carName` (case-sensitive); when there is none, a new car with
  /// that name, `nameResource` "Cars/<carName>/" and no modification is appended and returned. The
  /// reference stays valid until the next car is appended.
  CarItemUI& FindOrCreateCarItem(const std::string& carName);
};
