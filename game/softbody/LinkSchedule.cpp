#include "game/softbody/LinkSchedule.h"

#include <algorithm>
#include <cstddef>

namespace Norvane {

void LinkSchedule::Build(std::span<const SoftBodyLink> links, int nodeBase, int nodeCount) {
  const std::size_t count = links.size();
  order_.resize(count);
  wave_.resize(count);
  nodeWave_.assign(static_cast<std::size_t>(std::max(nodeCount, 0)), 0);
  waveCount_ = 0;

  // A link outside the node range cannot be placed by its nodes: it and every later stray link go
  // into one final wave after everything else (they write nothing, but keep their relative order).
  bool stray = false;
  for (std::size_t i = 0; i < count; ++i) {
    const int a = links[i].nodeA - nodeBase;
    const int b = links[i].nodeB - nodeBase;
    if (a < 0 || b < 0 || a >= nodeCount || b >= nodeCount) {
      wave_[i] = -1;
      stray = true;
      continue;
    }
    int& wa = nodeWave_[static_cast<std::size_t>(a)];
    int& wb = nodeWave_[static_cast<std::size_t>(b)];
    const int wave = std::max(wa, wb) + 1;
    wa = wave;
    wb = wave;
    wave_[i] = wave - 1;
    waveCount_ = std::max(waveCount_, wave);
  }
  const int strayWave = waveCount_;
  if (stray) {
    ++waveCount_;
    for (int& wave : wave_) {
      if (wave < 0) wave = strayWave;
    }
  }

  // Stable counting sort by wave.
  waveStart_.assign(static_cast<std::size_t>(waveCount_) + 1, 0);
  for (std::size_t i = 0; i < count; ++i) ++waveStart_[static_cast<std::size_t>(wave_[i]) + 1];
  for (std::size_t w = 1; w < waveStart_.size(); ++w) waveStart_[w] += waveStart_[w - 1];
  for (std::size_t i = 0; i < count; ++i) {
    order_[static_cast<std::size_t>(waveStart_[static_cast<std::size_t>(wave_[i])]++)] = static_cast<int>(i);
  }
}

}  // namespace Norvane
