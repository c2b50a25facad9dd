#include "game/gameplay/Cars_SO.h"

#include <algorithm>

using CarDriveType = CarModificationUI::CarDriveType;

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
