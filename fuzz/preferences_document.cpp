// Reads a preference store document (preferences.json, --preferences) from memory; checks that a
// document it accepts keeps one entry per key of the object.
#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/services/PreferenceStore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string problem;
  const auto values = engine::PreferenceStore::ParseDocument(text, problem);
  if (!values) {
    if (problem.empty()) __builtin_trap();
    return 0;
  }
  const auto document = nlohmann::json::parse(text, nullptr, false);
  if (!document.is_object() || values->size() != document.size()) __builtin_trap();
  return 0;
}
