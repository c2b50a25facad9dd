#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace frontend {

/// An OpenAL Soft device and its context. Three ways to open one:
/// - the system's sound device;
/// - silent: when there is no sound device, a loopback device whose output is dropped, so
///   sources still play, end and report their positions while the program runs on quietly;
/// - capture: a loopback device whose output (16-bit stereo) is kept, for `--audio-out` and tests.
/// Loopback devices advance only when `Render` is called (once per frame with the frame's time).
/// Every kind mixes through OpenAL Soft's output limiter, so a mix that would overload is pressed
/// below full scale instead of clipping, the same in a recording as in the player's speakers.
class AudioDevice {
 public:
  static constexpr int kDefaultRate = 48000;
  static constexpr int kChannels = 2;

  enum class Kind { System, Silent, Capture };

  /// The system device, else a silent loopback device (after an info line); null only when
  /// OpenAL cannot make even that.
  static std::unique_ptr<AudioDevice> OpenSystemOrSilent(int sampleRate = kDefaultRate);
  static std::unique_ptr<AudioDevice> OpenCapture(int sampleRate = kDefaultRate);
  ~AudioDevice();
  AudioDevice(const AudioDevice&) = delete;
  AudioDevice& operator=(const AudioDevice&) = delete;

  Kind kind() const { return kind_; }
  int sampleRate() const { return rate_; }
  /// Makes this device's context current (every AL call goes to it).
  void MakeCurrent() const;

  /// Loopback devices: mixes `seconds` of sound (rounded to whole frames, remainders carried to
  /// the next call). A capture device appends the frames to `captured()`.
  void Render(double seconds);
  /// Interleaved stereo 16-bit frames rendered so far (capture devices).
  const std::vector<std::int16_t>& captured() const { return captured_; }

 private:
  AudioDevice(Kind kind, void* device, void* context, int rate);
  static std::unique_ptr<AudioDevice> OpenLoopback(Kind kind, int sampleRate);

  Kind kind_;
  void* device_;
  void* context_;
  int rate_;
  double carry_ = 0.0;
  std::vector<std::int16_t> scratch_;
  std::vector<std::int16_t> captured_;
};

}  // namespace frontend
