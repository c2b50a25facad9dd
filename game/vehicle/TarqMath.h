#pragma once

namespace Tarquel::Common {

/// Unit conversions shared by the wheel module.
class TarqMath final {
 public:
  TarqMath() = delete;

  /// Metres per second to kilometres per hour.
  static constexpr float MPSToKPH = 3.6f;
  /// Radians per second to revolutions per minute (60 / 2π).
  static constexpr float RPSToRPM = 9.549296f;
};

}  // namespace Tarquel::Common
