/*
 * Opens OpenAL devices with their contexts and advances the loopback ones by hand. Each successful
 * open leaves the new context current, so AL calls can follow at once; a failed one closes what it
 * had opened. Render turns elapsed seconds into whole frames and keeps the leftover fraction for
 * the next call. With several devices alive, MakeCurrent selects the one that AL calls go to.
 */
#include "frontend/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <cmath>

#include "engine/core/Log.h"

namespace frontend {
namespace {

ALCdevice* Device(void* d) {
  return static_cast<ALCdevice*>(d);
}
ALCcontext* Context(void* c) {
  return static_cast<ALCcontext*>(c);
}

}  // namespace

AudioDevice::AudioDevice(Kind kind, void* device, void* context, int rate)
    : kind_(kind), device_(device), context_(context), rate_(rate) {}

std::unique_ptr<AudioDevice> AudioDevice::OpenSystemOrSilent(int sampleRate) {
  if (ALCdevice* device = alcOpenDevice(nullptr)) {
    // Attributes are key and value pairs; the single 0 ends the list.
    const ALCint attributes[] = {ALC_FREQUENCY, sampleRate, ALC_OUTPUT_LIMITER_SOFT, ALC_TRUE, 0};
    if (ALCcontext* context = alcCreateContext(device, attributes)) {
      alcMakeContextCurrent(context);
      engine::Log::Info("Sound device: {}", alcGetString(device, ALC_DEVICE_SPECIFIER));
      return std::unique_ptr<AudioDevice>(new AudioDevice(Kind::System, device, context, sampleRate));
    }
    // Without a context the device is of no use, so it is closed before the silent fallback opens
    // its own.
    alcCloseDevice(device);
  }
  engine::Log::Info("No sound device: sound plays silently");
  return OpenLoopback(Kind::Silent, sampleRate);
}

std::unique_ptr<AudioDevice> AudioDevice::OpenCapture(int sampleRate) {
  return OpenLoopback(Kind::Capture, sampleRate);
}

std::unique_ptr<AudioDevice> AudioDevice::OpenLoopback(Kind kind, int sampleRate) {
  if (!alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback")) {
    engine::Log::Error("OpenAL has no loopback device (ALC_SOFT_loopback); sound is off");
    return nullptr;
  }
  // Loopback functions belong to an extension, so their addresses are looked up at run time.
  const auto open =
      reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
  ALCdevice* device = open ? open(nullptr) : nullptr;
  if (!device) {
    engine::Log::Error("The OpenAL loopback device could not be opened; sound is off");
    return nullptr;
  }
  const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                               ALC_STEREO_SOFT,
                               ALC_FORMAT_TYPE_SOFT,
                               ALC_SHORT_SOFT,
                               ALC_FREQUENCY,
                               sampleRate,
                               ALC_OUTPUT_LIMITER_SOFT,
                               ALC_TRUE,
                               0};
  ALCcontext* context = alcCreateContext(device, attributes);
  if (!context) {
    engine::Log::Error("The OpenAL loopback device refused {} Hz 16-bit stereo; sound is off", sampleRate);
    alcCloseDevice(device);
    return nullptr;
  }
  alcMakeContextCurrent(context);
  return std::unique_ptr<AudioDevice>(new AudioDevice(kind, device, context, sampleRate));
}

AudioDevice::~AudioDevice() {
  // A current context must be let go before it is destroyed; if another device's context is
  // current, it stays so.
  if (alcGetCurrentContext() == Context(context_)) alcMakeContextCurrent(nullptr);
  alcDestroyContext(Context(context_));
  alcCloseDevice(Device(device_));
}

void AudioDevice::MakeCurrent() const {
  if (alcGetCurrentContext() != Context(context_)) alcMakeContextCurrent(Context(context_));
}

void AudioDevice::Render(double seconds) {
  // The negated comparison also turns away NaN, which `seconds <= 0.0` would let through.
  if (kind_ == Kind::System || !(seconds > 0.0)) return;
  static const auto render =
      reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
  if (!render) return;
  // At 48000 Hz, 0.0101 s is 484.8 frames: 484 are rendered and 0.8 is carried, so the next equal
  // call has 485.6 and renders 485. Without the carry, the sound would fall steadily behind the
  // frame time.
  const double exact = seconds * rate_ + carry_;
  const auto frames = static_cast<ALCsizei>(std::floor(exact));
  carry_ = exact - frames;
  if (frames <= 0) return;
  // The buffer must hold two shorts per frame before the call, since the render function writes
  // straight into it.
  scratch_.resize(static_cast<std::size_t>(frames) * kChannels);
  render(Device(device_), scratch_.data(), frames);
  if (kind_ == Kind::Capture) captured_.insert(captured_.end(), scratch_.begin(), scratch_.end());
}

}  // namespace frontend
