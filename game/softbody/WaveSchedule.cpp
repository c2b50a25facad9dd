#include "game/softbody/WaveSchedule.h"

#include <algorithm>
#include <cstddef>

namespace Norvane {

void WaveSchedule::Build(std::span<const SoftBodyLink> links, int nodeBase, int nodeCount) {
  const std::size_t count = links.size();
  order_.resize(count);
  wave_.resize(count);
  nodeWave_.assign(static_cast<std::size_t>(std::max(nodeCount, 0)), 0);

  // A link with a node outside the range cannot be placed by its nodes: such links go into one
  // final wave after everything else, keeping their relative order.
  int waves = 0;
  bool stray = false;
  const auto inRange = [&](int node) { return node >= nodeBase && node - nodeBase < nodeCount; };
  for (std::size_t i = 0; i < count; ++i) {
    const SoftBodyLink& link = links[i];
    if (!inRange(link.nodeA) || !inRange(link.nodeB)) {
      wave_[i] = -1;
      stray = true;
      continue;
    }
    int& waveA = nodeWave_[static_cast<std::size_t>(link.nodeA - nodeBase)];
    int& waveB = nodeWave_[static_cast<std::size_t>(link.nodeB - nodeBase)];
    const int wave = std::max(waveA, waveB) + 1;
    waveA = wave;
    waveB = wave;
    wave_[i] = wave - 1;
    waves = std::max(waves, wave);
  }
  if (stray) {
    for (int& wave : wave_) {
      if (wave < 0) wave = waves;
    }
    ++waves;
  }

  // Stable counting sort by wave.
  waveStart_.assign(static_cast<std::size_t>(waves) + 1, 0);
  for (std::size_t i = 0; i < count; ++i) ++waveStart_[static_cast<std::size_t>(wave_[i]) + 1];
  for (std::size_t w = 1; w < waveStart_.size(); ++w) waveStart_[w] += waveStart_[w - 1];
  std::vector<int>& next = nodeWave_;  // reused as the fill cursor of each wave
  next.assign(waveStart_.begin(), waveStart_.end() - 1);
  for (std::size_t i = 0; i < count; ++i) {
    order_[static_cast<std::size_t>(next[static_cast<std::size_t>(wave_[i])]++)] = static_cast<int>(i);
  }
}

std::span<const int> WaveSchedule::wave(int w) const {
  if (w < 0 || w >= waveCount()) return {};
  const auto begin = static_cast<std::size_t>(waveStart_[static_cast<std::size_t>(w)]);
  const auto end = static_cast<std::size_t>(waveStart_[static_cast<std::size_t>(w) + 1]);
  return std::span<const int>(order_).subspan(begin, end - begin);
}

}  // namespace Norvane
