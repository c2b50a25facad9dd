// check_audio SOUND.wav REPORT.json ONSET_KEY MIN_RISE MIN_PEAK_DB MAX_PEAK_DB
//
// Checks a run's recorded sound (`--audio-out`, 16-bit PCM) around a moment the run's report names:
// ONSET_KEY is a dotted key path to a time in seconds (for example "impacts.played.firstHeavyAt").
// - The RMS over the 0.25 s from the onset is at least MIN_RISE times the RMS over the 0.25 s
//   before it (all channels together).
// - The peak from the onset to 1.5 s after it lies between MIN_PEAK_DB and MAX_PEAK_DB dBFS.
// - No sample of the whole recording is at full scale (clipped).
// Prints the figures. Exit status: 0 when all hold, 1 when one fails, 2 for a bad call or an
// unreadable file.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

constexpr double kWindow = 0.25;
constexpr double kPeakSpan = 1.5;

struct Sound {
  int channels = 0;
  int rate = 0;
  std::vector<std::int16_t> samples;  // interleaved
};

std::uint32_t U32(const char* p) {
  return static_cast<std::uint32_t>(static_cast<unsigned char>(p[0])) |
         static_cast<std::uint32_t>(static_cast<unsigned char>(p[1])) << 8 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(p[2])) << 16 |
         static_cast<std::uint32_t>(static_cast<unsigned char>(p[3])) << 24;
}
std::uint16_t U16(const char* p) {
  return static_cast<std::uint16_t>(static_cast<unsigned char>(p[0]) | static_cast<unsigned char>(p[1]) << 8);
}

std::optional<Sound> ReadWav(const char* path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0)
    return std::nullopt;
  Sound sound;
  int bits = 0;
  for (std::size_t at = 12; at + 8 <= bytes.size();) {
    const std::string id = bytes.substr(at, 4);
    const std::size_t size = U32(bytes.data() + at + 4);
    const std::size_t body = at + 8;
    if (body + size > bytes.size()) return std::nullopt;
    if (id == "fmt " && size >= 16) {
      if (U16(bytes.data() + body) != 1) return std::nullopt;  // PCM only
      sound.channels = U16(bytes.data() + body + 2);
      sound.rate = static_cast<int>(U32(bytes.data() + body + 4));
      bits = U16(bytes.data() + body + 14);
    } else if (id == "data") {
      sound.samples.resize(size / 2);
      std::memcpy(sound.samples.data(), bytes.data() + body, sound.samples.size() * 2);
    }
    at = body + size + (size & 1);
  }
  if (bits != 16 || sound.channels <= 0 || sound.rate <= 0) return std::nullopt;
  return sound;
}

const nlohmann::json* Lookup(const nlohmann::json& root, std::string_view path) {
  const nlohmann::json* node = &root;
  while (!path.empty()) {
    const std::size_t dot = path.find('.');
    const std::string key(path.substr(0, dot));
    path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
    if (!node->is_object() || !node->contains(key)) return nullptr;
    node = &(*node)[key];
  }
  return node;
}

/// Sample indices of [from, to) seconds, clamped to the recording.
std::pair<std::size_t, std::size_t> Span(const Sound& s, double from, double to) {
  const auto frames = static_cast<double>(s.samples.size() / static_cast<std::size_t>(s.channels));
  const auto clampFrame = [&](double t) {
    return static_cast<std::size_t>(std::clamp(t * s.rate, 0.0, frames));
  };
  return {clampFrame(from) * static_cast<std::size_t>(s.channels),
          clampFrame(to) * static_cast<std::size_t>(s.channels)};
}

double Rms(const Sound& s, double from, double to) {
  const auto [a, b] = Span(s, from, to);
  if (b <= a) return 0.0;
  double sum = 0.0;
  for (std::size_t i = a; i < b; ++i) sum += std::pow(s.samples[i] / 32768.0, 2);
  return std::sqrt(sum / static_cast<double>(b - a));
}

double PeakDb(const Sound& s, double from, double to) {
  const auto [a, b] = Span(s, from, to);
  int peak = 0;
  for (std::size_t i = a; i < b; ++i) peak = std::max(peak, std::abs(static_cast<int>(s.samples[i])));
  return peak == 0 ? -200.0 : 20.0 * std::log10(peak / 32768.0);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 7) {
    std::cerr << "usage: check_audio SOUND.wav REPORT.json ONSET_KEY MIN_RISE MIN_PEAK_DB MAX_PEAK_DB\n";
    return 2;
  }
  const std::optional<Sound> sound = ReadWav(argv[1]);
  if (!sound) {
    std::cerr << "check_audio: " << argv[1] << " is not a readable 16-bit PCM WAV file\n";
    return 2;
  }
  std::ifstream reportFile(argv[2]);
  const nlohmann::json report = nlohmann::json::parse(reportFile, nullptr, false);
  const nlohmann::json* onsetValue = report.is_discarded() ? nullptr : Lookup(report, argv[3]);
  if (!onsetValue || !onsetValue->is_number()) {
    std::cerr << "check_audio: the report " << argv[2] << " has no number at " << argv[3] << "\n";
    return 2;
  }
  const double onset = onsetValue->get<double>();
  const double minRise = std::atof(argv[4]);
  const double minPeak = std::atof(argv[5]);
  const double maxPeak = std::atof(argv[6]);

  const double before = Rms(*sound, onset - kWindow, onset);
  const double after = Rms(*sound, onset, onset + kWindow);
  const double rise = before > 0.0 ? after / before : (after > 0.0 ? INFINITY : 0.0);
  const double peak = PeakDb(*sound, onset, onset + kPeakSpan);
  const auto clipped = std::count_if(sound->samples.begin(), sound->samples.end(),
                                     [](std::int16_t v) { return v >= 32767 || v <= -32767; });
  bool ok = true;
  const auto line = [&ok](bool holds, const std::string& text) {
    std::cout << (holds ? "ok    " : "FAIL  ") << text << "\n";
    ok = ok && holds;
  };
  line(onset >= kWindow, "onset " + std::to_string(onset) + " s (at least 0.25 s into the recording)");
  line(rise >= minRise, "RMS after/before " + std::to_string(after) + "/" + std::to_string(before) + " = " +
                            std::to_string(rise) + " >= " + std::to_string(minRise));
  line(peak >= minPeak && peak <= maxPeak, "peak " + std::to_string(peak) + " dBFS in [" +
                                               std::to_string(minPeak) + ", " + std::to_string(maxPeak) +
                                               "]");
  line(clipped == 0, "clipped samples " + std::to_string(clipped));
  return ok ? 0 : 1;
}
