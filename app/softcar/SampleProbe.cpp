/*
 * Gathers input and timing figures while the scene runs and hands them over through a callback
 * registered in Awake. Update and the coroutine begun in Start change the counters; the callback
 * only reads them, together with the watched object's state at that moment.
 */
#include "app/softcar/SampleProbe.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"

namespace softcar {

void SampleProbe::Awake() {
  // The callback holds a Ref, not a bare this, and adds nothing if the component is gone when it
  // runs.
  engine::Ref<SampleProbe> self(this);
  engine::Runtime::Current().AddReportContributor("sample", [self](nlohmann::json& out) {
    const SampleProbe* probe = self.get();
    if (!probe) return;
    out["routineTicks"] = probe->routineTicks_;
    out["axisSeen"] = probe->axisSeen_;
    out["axisFirstFrame"] = probe->axisFirstFrame_;
    out["buttonPresses"] = probe->buttonPresses_;
    if (const engine::GameObject* w = probe->watched.get()) {
      const glm::vec3 p = w->transform().position();
      const bool finite = std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
      out["restingHeight"] = finite ? nlohmann::json(p.y) : nlohmann::json(nullptr);
      out["nonFiniteBodies"] = finite ? 0 : 1;
      if (const auto* body = w->GetComponent<engine::Rigidbody>())
        out["restingSpeed"] = glm::length(body->velocity());
    }
  });
}

void SampleProbe::Start() {
  StartCoroutine(CountTicks());
}

void SampleProbe::Update() {
  const float v = engine::Input::GetAxis(axis);
  if (v != 0.0f && axisFirstFrame_ < 0) axisFirstFrame_ = engine::Time::FrameCount();
  // Compares magnitudes but keeps the sign: 0.4, -0.9, 0.7 leaves -0.9.
  if (std::fabs(v) > std::fabs(axisSeen_)) axisSeen_ = v;
  if (engine::Input::GetButtonDown(button)) ++buttonPresses_;
}

engine::Routine SampleProbe::CountTicks() {
  for (;;) {
    // Waits before counting, so the first tick comes one interval after the start, not at once.
    co_await engine::WaitForSeconds{routineInterval};
    ++routineTicks_;
  }
}

}  // namespace softcar
