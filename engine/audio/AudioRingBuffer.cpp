/*
 * Passes samples between two threads through two counters that only grow. `Write` alone stores
 * `head_` and `Read` alone stores `tail_`; each loads the other's counter to learn how far it may
 * go, then publishes its own progress.
 */
#include "engine/audio/AudioRingBuffer.h"

#include <algorithm>
#include <bit>

namespace engine {

AudioRingBuffer::AudioRingBuffer(int channels, int sampleRate, std::size_t capacityFrames)
    : channels_(std::max(channels, 1)), sampleRate_(std::max(sampleRate, 1)) {
  // A power-of-two ring indexed per sample; head and tail move by whole frames only, so frames
  // stay whole even when one straddles the wrap.
  const std::size_t size =
      std::bit_ceil(std::max<std::size_t>(capacityFrames, 1) * static_cast<std::size_t>(channels_));
  // For 100 frames of 3 channels, 300 samples round up to 512, so the mask is 511 and the capacity
  // 170 frames.
  buffer_.assign(size, 0.0f);
  mask_ = size - 1;
}

std::size_t AudioRingBuffer::framesAvailable() const noexcept {
  return (head_.load(std::memory_order_acquire) - tail_.load(std::memory_order_acquire)) /
         static_cast<std::size_t>(channels_);
}

std::size_t AudioRingBuffer::framesFree() const noexcept {
  return capacityFrames() - framesAvailable();
}

std::size_t AudioRingBuffer::Write(std::span<const float> frames) noexcept {
  const std::size_t ch = static_cast<std::size_t>(channels_);
  const std::size_t head = head_.load(std::memory_order_relaxed);
  const std::size_t tail = tail_.load(std::memory_order_acquire);
  // The counters are not masked, so their difference is the fill level and full differs from
  // empty. Unsigned subtraction keeps this right even after they overflow.
  const std::size_t freeSamples = buffer_.size() - (head - tail);
  const std::size_t n = std::min(frames.size() / ch, freeSamples / ch) * ch;
  for (std::size_t i = 0; i < n; ++i) buffer_[(head + i) & mask_] = frames[i];
  // The release store comes after the copy, so a reader that acquires this head also sees the
  // samples.
  head_.store(head + n, std::memory_order_release);
  return n / ch;
}

std::size_t AudioRingBuffer::Read(std::span<float> out) noexcept {
  const std::size_t ch = static_cast<std::size_t>(channels_);
  const std::size_t tail = tail_.load(std::memory_order_relaxed);
  const std::size_t head = head_.load(std::memory_order_acquire);
  const std::size_t n = std::min(out.size() / ch, (head - tail) / ch) * ch;
  for (std::size_t i = 0; i < n; ++i) out[i] = buffer_[(tail + i) & mask_];
  // Frees the room only after copying out; an earlier store would let the producer overwrite
  // samples still being read.
  tail_.store(tail + n, std::memory_order_release);
  return n / ch;
}

}  // namespace engine
