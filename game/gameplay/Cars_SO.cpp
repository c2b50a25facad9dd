/*
 * Derives a car's drive type from its first two axles and finds or adds catalogue entries by name.
 * GetCarDriveType gathers the axle flags and DriveTypeOfAxles decides on them, so the rule also
 * works without a car object.
 */
#include "game/gameplay/Cars_SO.h"

#include <algorithm>
#include <vector>

#include "game/vehicle/CarController.h"

using CarDriveType = CarModificationUI::CarDriveType;

CarDriveType Cars_SO::GetCarDriveType(const engine::GameObject& car) const {
  const auto* controller = car.GetComponent<Tarquel::Kelm::CarController>();
  if (!controller) return CarDriveType::RWD;
  // Only axles 0 and 1 count.
  const std::vector<Tarquel::Kelm::Axle>& axles = controller->Axles();
  // The size tests come before the indexing, so a missing axle reads as not driving.
  const bool drives[2] = {!axles.empty() && axles[0].Drive(), axles.size() > 1 && axles[1].Drive()};
  // The span is capped at the array's length: a car with three axles still passes two flags.
  return DriveTypeOfAxles(std::span<const bool>(drives, std::min<std::size_t>(axles.size(), 2)));
}

CarDriveType Cars_SO::DriveTypeOfAxles(std::span<const bool> axleDrives) {
  const bool front = !axleDrives.empty() && axleDrives[0];
  const bool rear = axleDrives.size() > 1 && axleDrives[1];
  if (front && rear) return CarDriveType::AWD;
  if (front) return CarDriveType::FWD;
  return CarDriveType::RWD;
}

CarItemUI& Cars_SO::FindOrCreateCarItem(const std::string& carName) {
  const auto found = std::find_if(carItems.begin(), carItems.end(),
                                  [&](const CarItemUI& car) { return car.carName == carName; });
  if (found != carItems.end()) return *found;
  CarItemUI& car = carItems.emplace_back();
  car.carName = carName;
  car.nameResource = "Cars/" + carName + "/";
  return car;
}
