/*
 * Builds WAV files byte by byte, loads them and compares the decoded samples, or the logged error
 * when a file is damaged. MakeWav lays out the chunks, and the damage test overwrites single
 * header bytes at fixed positions, so the layout and those positions must change together. The
 * last test checks the shape rules of clips created straight from samples.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <fstream>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Log.h"
#include "tests/support/TempDir.h"

namespace {

using engine::AudioClip;
using engine::LogCapture;
using engine::LogLevel;

// RIFF numbers are little-endian, so the low byte goes first: 0x1234 becomes 34 12.
void Put16(std::vector<std::uint8_t>& b, std::uint16_t v) {
  b.push_back(static_cast<std::uint8_t>(v & 0xFF));
  b.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>((v >> (8 * i)) & 0xFF));
}
// Copies four characters without a terminator, so a tag needs at least four.
void PutTag(std::vector<std::uint8_t>& b, const char* tag) {
  for (int i = 0; i < 4; ++i) b.push_back(static_cast<std::uint8_t>(tag[i]));
}

/// A canonical WAV file: RIFF header, 16-byte fmt chunk, one odd-sized unknown chunk, data chunk.
std::vector<std::uint8_t> MakeWav(std::uint16_t format, std::uint16_t channels, std::uint32_t rate,
                                  std::uint16_t bits, const std::vector<std::uint8_t>& data) {
  std::vector<std::uint8_t> b;
  b.reserve(64 + data.size());
  PutTag(b, "RIFF");
  Put32(b, 0);  // patched below
  PutTag(b, "WAVE");
  PutTag(b, "fmt ");
  Put32(b, 16);
  Put16(b, format);
  Put16(b, channels);
  Put32(b, rate);
  // Bytes per second: 22050 Hz, 2 channels and 16 bits give 88200. The next field is bytes per
  // frame, here 4.
  Put32(b, rate * channels * (bits / 8u));
  Put16(b, static_cast<std::uint16_t>(channels * (bits / 8u)));
  Put16(b, bits);
  PutTag(b, "LIST");
  Put32(b, 3);
  // Chunks start on even offsets, but the declared size leaves out the pad byte. A reader that
  // skips 3 bytes instead of 4 misses the data chunk.
  b.insert(b.end(), {'a', 'b', 'c', 0});  // 3 bytes + pad
  PutTag(b, "data");
  Put32(b, static_cast<std::uint32_t>(data.size()));
  b.insert(b.end(), data.begin(), data.end());
  // The RIFF size does not count the 8 bytes of the tag and of the size field itself.
  const std::uint32_t riff = static_cast<std::uint32_t>(b.size() - 8);
  std::memcpy(&b[4], &riff, 4);  // little-endian host (x86-64 / arm64)
  return b;
}

std::vector<std::uint8_t> Pcm16(const std::vector<std::int16_t>& samples) {
  std::vector<std::uint8_t> d;
  // The cast keeps the two's complement bits: -32768 becomes 0x8000, written as 00 80.
  for (std::int16_t s : samples) Put16(d, static_cast<std::uint16_t>(s));
  return d;
}

TEST(WavLoadTest, ReadsPcm16StereoFromAFile) {
  testing_support::TempDir dir;
  const auto bytes = MakeWav(1, 2, 22050, 16, Pcm16({0, 16384, -32768, 32767, 8192, -8192}));
  const auto path = dir / "crash_light.wav";
  // The temporary stream closes at the end of this statement, so the bytes are on disk before the
  // load.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  const auto clip = AudioClip::LoadWav(path);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "crash_light");
  EXPECT_EQ(clip->channels(), 2);
  EXPECT_EQ(clip->frequency(), 22050);
  // Six values in two channels make 3 frames; samples() counts frames.
  EXPECT_EQ(clip->samples(), 3);
  EXPECT_FLOAT_EQ(clip->length(), 3.0f / 22050.0f);
  // Values are divided by 32768, so the lowest sample reaches -1 while the highest stays just
  // under 1.
  const std::vector<float> expected{0.0f, 0.5f, -1.0f, 32767.0f / 32768.0f, 0.25f, -0.25f};
  EXPECT_EQ(clip->data(), expected);
}

TEST(WavLoadTest, ReadsPcm8AndFloat32) {
  // 8-bit samples are unsigned with silence at 128: 255 gives 127/128 and 0 gives -1.
  const auto pcm8 = AudioClip::LoadWav(MakeWav(1, 1, 8000, 8, {128, 255, 0}), "pcm8");
  ASSERT_NE(pcm8, nullptr);
  EXPECT_EQ(pcm8->data(), (std::vector<float>{0.0f, 127.0f / 128.0f, -1.0f}));

  std::vector<std::uint8_t> data;
  for (const float f : {0.25f, -0.75f}) {
    std::uint32_t bits;
    std::memcpy(&bits, &f, 4);
    Put32(data, bits);
  }
  const auto flt = AudioClip::LoadWav(MakeWav(3, 1, 48000, 32, data), "float");
  ASSERT_NE(flt, nullptr);
  EXPECT_EQ(flt->data(), (std::vector<float>{0.25f, -0.75f}));
}

TEST(WavLoadTest, BrokenFilesGiveAnErrorLineAndNull) {
  // 64 bytes: RIFF header 12, fmt 24, LIST 12, data header 8, samples 8. The positions patched
  // below follow from this.
  const auto good = MakeWav(1, 1, 44100, 16, Pcm16({1, 2, 3, 4}));
  struct Case {
    const char* what;
    std::vector<std::uint8_t> bytes;
    const char* message;
  };
  std::vector<Case> cases;
  cases.push_back({"truncated", std::vector<std::uint8_t>(good.begin(), good.end() - 3), "RIFF size"});
  cases.push_back({"too short", std::vector<std::uint8_t>(good.begin(), good.begin() + 10), "not a RIFF"});
  {
    auto b = good;  // data chunk claims more than the file holds (RIFF size still consistent)
    // Byte 52 is the low byte of the data size, so the claim rises from 8 to 255 bytes.
    b[b.size() - 8 - 4] = 0xFF;
    cases.push_back({"data size", b, "claims"});
  }
  {
    auto b = good;
    b[16] = 8;  // fmt chunk size 8
    cases.push_back({"fmt size", b, "at least 16"});
  }
  // Six bytes are two whole 24-bit samples, so the bit depth is the one thing to object to.
  cases.push_back({"24-bit", MakeWav(1, 1, 44100, 24, std::vector<std::uint8_t>(6)), "unsupported"});
  cases.push_back({"no channels", MakeWav(1, 0, 44100, 16, Pcm16({1})), "channels"});
  // A stereo 16-bit frame takes 4 bytes, so 6 bytes are one and a half frames.
  cases.push_back({"odd frames", MakeWav(1, 2, 44100, 16, std::vector<std::uint8_t>(6)), "whole number"});
  {
    auto b = good;
    b[32] = 3;  // block align 3 for mono 16-bit
    cases.push_back({"block align", b, "block size"});
  }
  for (const Case& c : cases) {
    // A fresh capture per case keeps the count of 1 from including earlier errors.
    LogCapture log;
    EXPECT_EQ(AudioClip::LoadWav(c.bytes, c.what), nullptr) << c.what;
    EXPECT_EQ(log.Count(LogLevel::Error, c.message), 1u) << c.what;
  }
  LogCapture log;
  EXPECT_EQ(AudioClip::LoadWav(std::filesystem::path("/no/such/file.wav")), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error, "cannot be opened"), 1u);
}

TEST(AudioClipTest, CreateValidatesItsShape) {
  // 200 values in 2 channels are 100 frames, or 1 s at 100 Hz.
  const auto clip = AudioClip::Create("tone", std::vector<float>(200, 0.1f), 2, 100);
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->samples(), 100);
  EXPECT_FLOAT_EQ(clip->length(), 1.0f);
  LogCapture log;
  // Three values cannot be shared out between two channels, and a rate of 0 is refused as well.
  EXPECT_EQ(AudioClip::Create("odd", std::vector<float>(3), 2, 100), nullptr);
  EXPECT_EQ(AudioClip::Create("rate", std::vector<float>(2), 1, 0), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
}

}  // namespace
