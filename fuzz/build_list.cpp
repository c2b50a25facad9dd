// Parses a build list from memory.
#include "engine/content/BuildList.h"
#include "fuzz/FuzzSupport.h"

// Treats the input as build-list text, then looks up each parsed entry by its own name, so parsing
// and lookup both run.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)fuzz_support::GameRegistry();
  const engine::BuildList list =
      engine::BuildList::Parse(std::string(fuzz_support::Text(data, size)), "build.json");
  for (int i = 0; i < list.count(); ++i) (void)list.IndexOf(list.at(i).name);
  return 0;
}
