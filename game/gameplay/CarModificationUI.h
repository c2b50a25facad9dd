#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "engine/render/Sprite.h"

/// One modification of a car in the car catalogue: its garage cell (name, picture, power, top
/// speed, drive type), the suffix of its template's resource path and how many rewarded videos
/// unlock it.
struct CarModificationUI {
  /// Which axles drive.
  enum class CarDriveType : std::int32_t { RWD = 0, AWD = 1, FWD = 2 };

  float power = 0.0f;
  float maxSpeed = 0.0f;
  CarDriveType carDriveType = CarDriveType::RWD;
  std::shared_ptr<engine::Sprite> carModificationPreview;
  std::string carNameModification;
  /// Appended directly to the car's `nameResource` to give this modification's template path.
  std::string nameResourceModification;
  /// Rewarded videos needed to unlock the modification (0 for none).
  int countAdsOpenCar = 2;

  /// "RWD", "AWD" or "FWD".
  static constexpr std::string_view DriveTypeName(CarDriveType type) {
    switch (type) {
      case CarDriveType::RWD:
        return "RWD";
      case CarDriveType::AWD:
        return "AWD";
      case CarDriveType::FWD:
        return "FWD";
    }
    return "RWD";
  }
};
