// Parses a car configuration file from memory over a scratch content folder holding one small truss
// ("trusses/a.truss.json"). A file that loads must write back, and what it writes must load again
// and write the same text.
#include <memory>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "game/authoring/CarConfigurationFile.h"
#include "game/authoring/CarPartSystem.h"
#include "game/authoring/TrussLibrary.h"

namespace {

void WriteTruss() {
  static const std::string truss =
      R"({"version": 1, "nodePosition": [[0, 0, 0], [1, 0, 0], [0, 1, 0]], "nodeMass": [1, 1, 1],)"
      R"( "linkNodes": [0, 1, 1, 2, 2, 0], "faceNodes": [0, 1, 2]})";
  fuzz_support::WriteScratch("trusses/a.truss.json", reinterpret_cast<const std::uint8_t*>(truss.data()),
                             truss.size());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)fuzz_support::GameRegistry();
  static const bool ready = (WriteTruss(), true);
  (void)ready;
  TrussLibrary library(fuzz_support::Scratch(), fuzz_support::Scratch() / "data");
  CarConfiguration read;
  std::string fault;
  if (!ParseCarConfiguration(fuzz_support::Text(data, size), library, read, fault)) return 0;
  CarConfigurationSaveResult saved;
  const std::string text = FormatCarConfiguration(read.parts, read.connections, library, saved);
  if (text.empty() || !saved.leftOutConnections.empty()) __builtin_trap();
  CarConfiguration again;
  if (!ParseCarConfiguration(text, library, again, fault)) __builtin_trap();
  CarConfigurationSaveResult resaved;
  if (FormatCarConfiguration(again.parts, again.connections, library, resaved) != text) __builtin_trap();
  return 0;
}
