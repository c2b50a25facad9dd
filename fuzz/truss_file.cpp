// Parses a truss file from memory; a truss that loads must pass the value checks it was read with.
#include "fuzz/FuzzSupport.h"
#include "game/softbody/TrussCheck.h"
#include "game/softbody/TrussFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  (void)fuzz_support::GameRegistry();
  const auto truss = ParseTruss(fuzz_support::Text(data, size), "fuzz.truss.json");
  if (truss && TrussCheck::Of(*truss).fault) __builtin_trap();
  if (truss) (void)FormatTruss(*truss);
  return 0;
}
