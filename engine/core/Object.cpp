/*
 * Gives each Object an increasing id and a shared liveness flag that its destructor clears.
 */
#include "engine/core/Object.h"

#include <atomic>

namespace engine {
namespace {
std::atomic<int> nextInstanceId{1};
}

Object::Object()
    : instanceId_(nextInstanceId++),
      liveness_(std::make_shared<detail::Liveness>()),
      livenessView_(liveness_) {}

Object::~Object() { liveness_->alive = false; }

}  // namespace engine
