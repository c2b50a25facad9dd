/*
 * Builds a whole WAV file in memory, a 44-byte header followed by the samples, and hands it to the
 * file service in one call. Every number goes through the two byte helpers, which put the low byte
 * first as the format demands, whatever the machine's own byte order.
 */
#include "frontend/WavWriter.h"

#include <string>
#include <system_error>

#include "engine/core/Log.h"
#include "engine/services/FileIo.h"

namespace frontend {
namespace {

void Put32(std::string& out, std::uint32_t v) {
  const char b[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                     static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
  out.append(b, 4);
}

void Put16(std::string& out, std::uint16_t v) {
  const char b[2] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF)};
  out.append(b, 2);
}

}  // namespace

bool WavWriter::Write(const std::filesystem::path& path, std::span<const std::int16_t> interleaved,
                      int channels, int sampleRate) {
  std::error_code ec;
  // The error is dropped here: if the folder is still missing, the write below fails and reports
  // it.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  std::string out;
  out.reserve(44 + interleaved.size() * sizeof(std::int16_t));
  const auto dataBytes = static_cast<std::uint32_t>(interleaved.size() * sizeof(std::int16_t));
  const auto ch = static_cast<std::uint16_t>(channels);
  const auto rate = static_cast<std::uint32_t>(sampleRate);
  out.append("RIFF", 4);
  // The RIFF size leaves out the file's first 8 bytes: 96000 samples make 192000 data bytes and
  // 192036 here.
  Put32(out, 36 + dataBytes);
  out.append("WAVEfmt ", 8);
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, ch);
  Put32(out, rate);
  // Bytes per second, then bytes per frame: 48000 Hz stereo gives 192000 and 4.
  Put32(out, rate * ch * 2);
  Put16(out, static_cast<std::uint16_t>(ch * 2));
  Put16(out, 16);
  out.append("data", 4);
  Put32(out, dataBytes);
  for (const std::int16_t s : interleaved) Put16(out, static_cast<std::uint16_t>(s));
  // Written whole or reported (a full disk, a closed pipe).
  if (const std::error_code written = engine::file_io::WriteOutputFile(path, out)) {
    engine::Log::Error("Sound recording \"{}\" could not be written: {}", path.string(), written.message());
    return false;
  }
  return true;
}

}  // namespace frontend
