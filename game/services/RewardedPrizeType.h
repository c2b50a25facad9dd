#pragma once

#include <cstdint>

/// What a rewarded video was requested for.
enum class RewardedPrizeType : std::int32_t {
  dobuelReward = 0,  // pays nothing
  adsCar = 1,        // counts one view towards the car modification on view
};
