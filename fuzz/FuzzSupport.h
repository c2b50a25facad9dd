#pragma once

// What the libFuzzer targets share: a quiet log, one component registry with every engine and game
// component, and a scratch content folder of the process (removed at exit) for loaders that read
// through the content module.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/GameRegistration.h"

namespace fuzz_support {

inline const engine::ComponentRegistry& GameRegistry() {
  static const bool quiet = [] {
    engine::Log::SetEchoToStderr(false);
    return true;
  }();
  (void)quiet;
  return GameComponentRegistry();
}

inline const std::filesystem::path& Scratch() {
  static const std::filesystem::path folder = [] {
    std::string pattern = (std::filesystem::temp_directory_path() / "softcar-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    std::atexit([] {
      std::error_code ignored;
      std::filesystem::remove_all(Scratch(), ignored);
    });
    return std::filesystem::path(pattern);
  }();
  return folder;
}

/// Writes the input as `relative` under the scratch folder (creating its folders).
inline void WriteScratch(const std::string& relative, const std::uint8_t* data, std::size_t size) {
  const std::filesystem::path file = Scratch() / relative;
  std::filesystem::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                static_cast<std::streamsize>(size));
}

/// A headless runtime over the scratch folder with the game's content module installed.
struct GameRuntime {
  engine::Runtime runtime{engine::RuntimeOptions{.contentRoot = Scratch(), .dataFolder = Scratch() / "data"}};
  engine::ContentModule& content = (GameRegistry(), InstallGameContent(runtime));
};

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fuzz_support
