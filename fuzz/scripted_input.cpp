// Reads a scripted input file (--input) from memory and plays it for a few frames on a runtime
// with stand-in click targets; checks that every event that was read has a finite, non-negative
// time and duration, and that reading either refuses the whole file or keeps every event.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputModule.h"
#include "engine/input/PointerTargets.h"
#include "engine/input/ScriptedInput.h"

namespace {

/// Every path but "none" names a 100 x 100 element at the origin.
class AnyElement final : public engine::PointerTargets {
 public:
  std::optional<engine::Vector2> PointIn(std::string_view path, engine::Vector2 f, std::string& problem) const override {
    if (path == "none") {
      problem = "none";
      return std::nullopt;
    }
    return f * 100.0f;
  }
  bool Reaches(std::string_view, engine::Vector2) const override { return true; }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    engine::Log::SetEchoToStderr(false);
    return true;
  }();
  (void)quiet;

  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::optional<engine::ScriptedInput> script = engine::ScriptedInput::Parse(text, "fuzz");
  if (!script) return 0;
  const auto document = nlohmann::json::parse(text, nullptr, false);
  if (script->events().size() != document.at("events").size()) __builtin_trap();
  for (const engine::ScriptedInputEvent& e : script->events()) {
    if (!std::isfinite(e.time) || e.time < 0 || !std::isfinite(e.duration) || e.duration < 0) __builtin_trap();
  }
  engine::Runtime runtime;
  auto& input = runtime.Module<engine::InputModule>();
  input.SetPointerTargets(std::make_unique<AnyElement>());
  input.SetScript(std::move(*script));
  for (int frame = 0; frame < 8; ++frame) runtime.Tick(0.25f);
  return 0;
}
