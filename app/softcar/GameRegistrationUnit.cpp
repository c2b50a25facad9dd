// game/GameRegistration.cpp sits at the root of game/, which no game library compiles yet (they
// glob one subsystem folder each), so the runner compiles it here. When a game library takes it
// over, delete this file.
#include "game/GameRegistration.cpp"  // NOLINT(bugprone-suspicious-include)
