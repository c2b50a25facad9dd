/*
 * Stores the given name and truss; the connectors are filled in later.
 */
#include "game/authoring/CarPart.h"

#include <utility>

CarPart::CarPart(std::string name, std::shared_ptr<OvTruss> truss)
    : name(std::move(name)), truss(std::move(truss)) {}
