/*
 * Decodes WAV bytes into interleaved floats, working on views of the input until the samples are
 * written out. ParseWav checks the RIFF header, then walks the chunk list and remembers the format
 * and the data chunk. Decoding starts only after the walk, so the two chunks may come in either
 * order. ReadFormat lets through only the layouts DecodeSample can handle, which is why the
 * decoder has no error path. A fault puts its reason in `error` and ends the parse.
 */
#include "engine/audio/WavReader.h"

#include <fmt/format.h>

#include <cmath>
#include <cstring>

namespace engine {
namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;
constexpr int kMaxChannels = 8;
constexpr std::uint32_t kMaxFrequency = 768000;

// Built from single bytes, so neither the host's byte order nor the pointer's alignment matters:
// 0x44 0xAC gives 0xAC44, which is 44100.
std::uint16_t U16(const std::uint8_t* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
std::uint32_t U32(const std::uint8_t* p) {
  // Each byte is widened to unsigned before the shift; as a plain int, a top byte of 0x80 or more
  // would be shifted into the sign bit.
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
bool Tag(const std::uint8_t* p, const char* tag) {
  return std::memcmp(p, tag, 4) == 0;
}

struct Format {
  std::uint16_t code = 0;
  std::uint16_t channels = 0;
  std::uint32_t frequency = 0;
  std::uint16_t blockAlign = 0;
  std::uint16_t bits = 0;
};

// Fills `f` as it goes, so after a false return it may hold refused values and must not be used.
bool ReadFormat(std::span<const std::uint8_t> chunk, Format& f, std::string& error) {
  if (chunk.size() < 16) {
    error = fmt::format("the format chunk holds {} bytes, at least 16 are needed", chunk.size());
    return false;
  }
  f.code = U16(&chunk[0]);
  f.channels = U16(&chunk[2]);
  f.frequency = U32(&chunk[4]);
  f.blockAlign = U16(&chunk[12]);
  f.bits = U16(&chunk[14]);
  if (f.code == kFormatExtensible) {
    if (chunk.size() < 40) {
      error = "the extensible format chunk is shorter than 40 bytes";
      return false;
    }
    f.code = U16(&chunk[24]);  // the first two bytes of the sub-format GUID
  }
  const bool pcm = f.code == kFormatPcm && (f.bits == 8 || f.bits == 16);
  const bool flt = f.code == kFormatFloat && f.bits == 32;
  if (!pcm && !flt) {
    error = fmt::format("unsupported sample format {} with {} bits (8/16-bit PCM or 32-bit float only)",
                        f.code, f.bits);
    return false;
  }
  if (f.channels < 1 || f.channels > kMaxChannels) {
    error = fmt::format("{} channels (1..{} supported)", f.channels, kMaxChannels);
    return false;
  }
  if (f.frequency < 1 || f.frequency > kMaxFrequency) {
    error = fmt::format("sample rate {} is out of range", f.frequency);
    return false;
  }
  // Two channels of 16 bits need a block of 4. With the checks above this also proves blockAlign
  // is not zero, which ParseWav's remainder test relies on.
  if (f.blockAlign != f.channels * (f.bits / 8)) {
    error =
        fmt::format("block size {} does not match {} channels of {} bits", f.blockAlign, f.channels, f.bits);
    return false;
  }
  return true;
}

float DecodeSample(const std::uint8_t* p, const Format& f) {
  switch (f.bits) {
    case 8:
      // Unsigned bytes are centred on 128: 0 gives -1, 128 gives 0 and 255 gives about 0.992.
      return (static_cast<float>(p[0]) - 128.0f) / 128.0f;
    case 16:
      // The cast to a signed type restores the sign: 0x8000 becomes -32768 and so -1.
      return static_cast<float>(static_cast<std::int16_t>(U16(p))) / 32768.0f;
    // ReadFormat leaves only 32-bit float for this case; the bits are copied, not converted, into
    // the float.
    default: {
      const std::uint32_t bits = U32(p);
      float v;
      std::memcpy(&v, &bits, sizeof v);
      return std::isfinite(v) ? v : 0.0f;
    }
  }
}

}  // namespace

std::optional<WavData> ParseWav(std::span<const std::uint8_t> bytes, std::string& error) {
  if (bytes.size() < 12 || !Tag(&bytes[0], "RIFF") || !Tag(&bytes[8], "WAVE")) {
    error = "not a RIFF/WAVE file";
    return std::nullopt;
  }
  // Held in 64 bits so that adding 8 below cannot wrap, even for a size of 0xFFFFFFFF.
  const std::uint64_t riffSize = U32(&bytes[4]);
  if (riffSize < 4 || riffSize + 8 > bytes.size()) {
    error = fmt::format("the RIFF size {} does not fit the {} bytes of the file (truncated?)", riffSize,
                        bytes.size());
    return std::nullopt;
  }
  // The RIFF size counts from offset 8 and so includes the 4-byte WAVE tag: in a 44-byte file it
  // is 36, leaving 32 bytes of chunks. Bytes after the RIFF end are ignored.
  const std::span<const std::uint8_t> body = bytes.subspan(12, static_cast<std::size_t>(riffSize - 4));

  Format format;
  bool haveFormat = false;
  std::span<const std::uint8_t> data;
  bool haveData = false;
  std::size_t at = 0;
  while (at + 8 <= body.size()) {
    const std::uint8_t* header = &body[at];
    const std::uint64_t size = U32(header + 4);
    // The loop condition guarantees that at least 8 bytes remain, so the subtraction cannot go
    // below zero.
    if (size > body.size() - at - 8) {
      error = fmt::format("chunk '{}' claims {} bytes but only {} remain", std::string(header, header + 4),
                          size, body.size() - at - 8);
      return std::nullopt;
    }
    const auto chunk = body.subspan(at + 8, static_cast<std::size_t>(size));
    // A later format chunk replaces an earlier one, whereas only the first data chunk counts.
    if (Tag(header, "fmt ")) {
      if (!ReadFormat(chunk, format, error)) return std::nullopt;
      haveFormat = true;
    } else if (Tag(header, "data") && !haveData) {
      data = chunk;
      haveData = true;
    }
    // A 5-byte chunk advances by 8 + 5 + 1 = 14. If the last pad byte is absent, `at` lands one
    // past the end and the loop simply stops.
    at += 8 + static_cast<std::size_t>(size) + (size & 1u);  // chunks are padded to even sizes
  }
  if (!haveFormat) {
    error = "no format chunk";
    return std::nullopt;
  }
  if (!haveData) {
    error = "no data chunk";
    return std::nullopt;
  }
  // An empty data chunk passes this test and gives a clip without samples.
  if (data.size() % format.blockAlign != 0) {
    error = fmt::format("the data chunk's {} bytes are not a whole number of {}-byte frames", data.size(),
                        format.blockAlign);
    return std::nullopt;
  }

  WavData out;
  out.channels = format.channels;
  out.frequency = static_cast<int>(format.frequency);
  const std::size_t bytesPerSample = format.bits / 8u;
  // Counts samples over all channels, not frames: 8 bytes of 16-bit stereo give 4 samples, or 2
  // frames.
  out.samples.resize(data.size() / bytesPerSample);
  for (std::size_t i = 0; i < out.samples.size(); ++i)
    out.samples[i] = DecodeSample(&data[i * bytesPerSample], format);
  return out;
}

}  // namespace engine
