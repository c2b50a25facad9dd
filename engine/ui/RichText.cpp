/*
 * Scans label text once from left to right, cuts it at each recognised tag and gives every piece
 * the style in force where it stood. ParseRichText finds candidates between '<' and '>', and
 * StyleStack decides whether a candidate is a tag by trying to apply it. A refused candidate
 * changes no style and stays part of the pending plain text. StripRichText runs the same scan and
 * keeps just the text, so both agree on what counts as a tag.
 */
#include "engine/ui/RichText.h"

#include <array>
#include <charconv>
#include <cmath>
#include <optional>
#include <utility>

namespace engine {
namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

std::optional<Color> ParseHexColor(std::string_view hex) {
  const std::size_t n = hex.size();
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  // Alpha starts at 1 and is overwritten only by the forms with 4 or 8 digits.
  std::array<float, 4> c{0, 0, 0, 1};
  const bool shortForm = n <= 4;
  const std::size_t channels = shortForm ? n : n / 2;
  for (std::size_t i = 0; i < channels; ++i) {
    int v;
    if (shortForm) {
      const int d = HexDigit(hex[i]);
      if (d < 0) return std::nullopt;
      // Multiplying by 17 repeats the digit: 8 becomes 136, the same as the pair 88, and f becomes
      // 255.
      v = d * 17;
    } else {
      const int hi = HexDigit(hex[2 * i]);
      const int lo = HexDigit(hex[2 * i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      v = hi * 16 + lo;
    }
    c[i] = static_cast<float>(v) / 255.0f;
  }
  return Color{c[0], c[1], c[2], c[3]};
}

std::optional<Color> NamedColor(std::string_view name) {
  static constexpr std::pair<std::string_view, Color> kNames[] = {
      {"black", {0, 0, 0, 1}},
      {"blue", {0, 0, 1, 1}},
      {"green", {0, 1, 0, 1}},
      {"orange", {1, 0.5f, 0, 1}},
      {"purple", {0.627451f, 0.1254902f, 0.9411765f, 1}},
      {"red", {1, 0, 0, 1}},
      {"white", {1, 1, 1, 1}},
      {"yellow", {1, 1, 0, 1}},
      {"cyan", {0, 1, 1, 1}},
      {"magenta", {1, 0, 1, 1}},
      {"grey", {0.5f, 0.5f, 0.5f, 1}},
      {"gray", {0.5f, 0.5f, 0.5f, 1}}};
  // The match is exact and case-sensitive, so "Red" finds nothing and its tag stays in the text.
  for (const auto& [n, c] : kNames) {
    if (n == name) return c;
  }
  return std::nullopt;
}

std::string_view Unquote(std::string_view v) {
  // The size check keeps a lone quote character from serving as both its own opening and closing
  // quote.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

std::optional<Color> ParseColorValue(std::string_view v) {
  v = Unquote(v);
  if (!v.empty() && v.front() == '#') return ParseHexColor(v.substr(1));
  return NamedColor(v);
}

struct Monospace {
  float amount;
  bool em;
};

std::optional<Monospace> ParseMonospace(std::string_view v) {
  v = Unquote(v);
  bool em = false;
  if (v.ends_with("em")) {
    em = true;
    v.remove_suffix(2);
  } else if (v.ends_with("px")) {
    v.remove_suffix(2);
  }
  float amount = 0.0f;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), amount);
  // The number must use up the whole value, so "12x" and an empty value are refused. from_chars
  // also reads "inf" and "nan", which the finite check turns away. "1.5em" gives 1.5 with em set,
  // while "20px" and "20" give the same result.
  if (ec != std::errc() || end != v.data() + v.size() || !std::isfinite(amount) || amount < 0.0f)
    return std::nullopt;
  return Monospace{amount, em};
}

/// The parser's style state: a stack per tag kind.
class StyleStack {
 public:
  // The base colour sits at the bottom of the stack and is never popped, so Current can read
  // back() without an empty check.
  explicit StyleStack(const Color& base) : colors_{base} {}

  TextRun Current() const {
    TextRun r;
    r.color = colors_.back();
    r.bold = bold_ > 0;
    r.italic = italic_ > 0;
    if (!spaces_.empty()) {
      r.monospace = spaces_.back().amount;
      r.monospaceEm = spaces_.back().em;
    }
    return r;
  }

  /// Applies the tag's body (without < and >); false when it is not a known well-formed tag.
  bool Apply(std::string_view tag) {
    if (tag == "b" || tag == "i") {
      // Bold and italic are depths, not flags: after two <b> tags it takes two </b> tags to end
      // bold.
      ++(tag == "b" ? bold_ : italic_);
      return true;
    }
    if (tag == "/b" || tag == "/i") {
      int& depth = tag == "/b" ? bold_ : italic_;
      if (depth == 0) return false;  // a closing tag with nothing open stays text
      --depth;
      return true;
    }
    if (tag == "/color") {
      if (colors_.size() == 1) return false;  // the label's own colour is never closed
      colors_.pop_back();
      return true;
    }
    if (tag == "/mspace") {
      if (spaces_.empty()) return false;
      spaces_.pop_back();
      return true;
    }
    const std::size_t eq = tag.find('=');
    if (eq == std::string_view::npos) return false;
    const std::string_view name = tag.substr(0, eq);
    const std::string_view value = tag.substr(eq + 1);
    if (name == "color") {
      const auto c = ParseColorValue(value);
      if (!c) return false;
      colors_.push_back(*c);
      return true;
    }
    if (name == "mspace") {
      const auto m = ParseMonospace(value);
      if (!m) return false;
      spaces_.push_back(*m);
      return true;
    }
    return false;
  }

 private:
  std::vector<Color> colors_;
  std::vector<Monospace> spaces_;
  int bold_ = 0;
  int italic_ = 0;
};

void Append(std::vector<TextRun>& runs, const TextRun& style, std::string_view text) {
  if (text.empty()) return;
  // Tags that change nothing leave no split behind: "a<b></b>b" ends as the single run "ab",
  // because the empty bold piece was dropped above.
  if (!runs.empty() && runs.back().SameStyle(style)) {
    runs.back().text.append(text);
    return;
  }
  TextRun run = style;
  run.text.assign(text);
  runs.push_back(std::move(run));
}

}  // namespace

std::vector<TextRun> ParseRichText(std::string_view text, const Color& baseColor) {
  std::vector<TextRun> runs;
  StyleStack style(baseColor);
  std::size_t plainStart = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] != '<') {
      ++i;
      continue;
    }
    const std::size_t close = text.find('>', i + 1);
    // With no '>' left there can be no further tag, so the rest is appended after the loop as
    // plain text.
    if (close == std::string_view::npos) break;
    const std::size_t nextOpen = text.find('<', i + 1);
    // In "a < <b>x" the scan moves on to the second '<', so the <b> is still found.
    if (nextOpen != std::string_view::npos && nextOpen < close) {  // "<" inside: not a tag
      i = nextOpen;
      continue;
    }
    // Taken before Apply, which changes the stack: the pending text stands ahead of the tag and
    // keeps the old style.
    const TextRun before = style.Current();
    if (style.Apply(text.substr(i + 1, close - i - 1))) {
      Append(runs, before, text.substr(plainStart, i - plainStart));
      plainStart = close + 1;
    }
    i = close + 1;
  }
  Append(runs, style.Current(), text.substr(plainStart));
  return runs;
}

std::string StripRichText(std::string_view text) {
  std::string out;
  // The colour passed here has no effect on the joined text.
  for (const TextRun& r : ParseRichText(text, Color::white)) out += r.text;
  return out;
}

}  // namespace engine
