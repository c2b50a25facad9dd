/*
 * Maps locale names to number separators and formats or reads numbers with them. FromEnvironment
 * picks a locale name and FromLocaleName turns it into a culture through a small table. Current
 * keeps one culture for the whole process behind a mutex, and the number methods pass their own
 * separators to number_text.
 */
#include "engine/services/Culture.h"

#include <cstdlib>
#include <mutex>
#include <optional>
#include <utility>

#include "engine/core/Log.h"
#include "engine/services/Ascii.h"
#include "engine/services/NumberText.h"

namespace engine {
namespace {

// Takes two bytes in UTF-8, so separators are texts and not single characters.
constexpr std::string_view kNoBreakSpace = "\u00A0";

/// Separators by language, for the common cultures (region exceptions follow in the lookup).
struct LanguageSeparators {
  // Lower case, because the lookup compares it exactly with a lowered language code.
  std::string_view language;
  std::string_view decimal;
  std::string_view group;
};

constexpr LanguageSeparators kLanguages[] = {
    {"en", ".", ","},           {"zh", ".", ","},           {"ja", ".", ","},
    {"ko", ".", ","},           {"th", ".", ","},           {"he", ".", ","},
    {"hi", ".", ","},           {"ar", ".", ","},           {"de", ",", "."},
    {"es", ",", "."},           {"it", ",", "."},           {"pt", ",", "."},
    {"tr", ",", "."},           {"nl", ",", "."},           {"id", ",", "."},
    {"da", ",", "."},           {"el", ",", "."},           {"ro", ",", "."},
    {"hr", ",", "."},           {"sr", ",", "."},           {"sl", ",", "."},
    {"ca", ",", "."},           {"eu", ",", "."},           {"vi", ",", "."},
    {"is", ",", "."},           {"ru", ",", kNoBreakSpace}, {"uk", ",", kNoBreakSpace},
    {"be", ",", kNoBreakSpace}, {"fr", ",", kNoBreakSpace}, {"pl", ",", kNoBreakSpace},
    {"cs", ",", kNoBreakSpace}, {"sk", ",", kNoBreakSpace}, {"sv", ",", kNoBreakSpace},
    {"fi", ",", kNoBreakSpace}, {"nb", ",", kNoBreakSpace}, {"nn", ",", kNoBreakSpace},
    {"no", ",", kNoBreakSpace}, {"bg", ",", kNoBreakSpace}, {"hu", ",", kNoBreakSpace},
    {"lt", ",", kNoBreakSpace}, {"lv", ",", kNoBreakSpace}, {"et", ",", kNoBreakSpace},
};

const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

/// The process-wide current culture.
struct CurrentCulture {
  std::mutex mutex;
  std::optional<Culture> culture;
};

// A local static is built on first use, and the language makes that first build thread-safe.
CurrentCulture& CurrentState() {
  static CurrentCulture current;
  return current;
}

}  // namespace

// The empty name is part of equality: "en_US" has the same separators but doesn't compare equal to
// the invariant culture.
Culture::Culture() : Culture("", ".", ",") {}

Culture::Culture(std::string name, std::string decimal, std::string group)
    : name_(std::move(name)), decimal_(std::move(decimal)), group_(std::move(group)) {}

// Cuts the encoding and modifier off, then splits language from region: "ru_RU.UTF-8" becomes
// "ru_RU", then "ru" and "RU", and the name is "ru-RU". Without a region the name is the language
// alone.
Culture Culture::FromLocaleName(std::string_view locale) {
  locale = locale.substr(0, locale.find_first_of(".@"));
  const std::size_t split = locale.find_first_of("_-");
  const std::string language = ascii::Lower(locale.substr(0, split));
  const std::string region = split == std::string_view::npos ? "" : ascii::Upper(locale.substr(split + 1));
  const std::string name = region.empty() ? language : language + "-" + region;

  // Region exceptions have to come before the table, which knows languages only: "de_CH" would
  // otherwise get ',' as its decimal separator instead of '.'.
  if (language == "de" && (region == "CH" || region == "LI")) return Culture(name, ".", "\u2019");
  if (language == "es" && (region == "MX" || region == "US" || region == "419"))
    return Culture(name, ".", ",");
  for (const LanguageSeparators& entry : kLanguages) {
    if (entry.language == language)
      return Culture(name, std::string(entry.decimal), std::string(entry.group));
  }
  // An unknown language loses its name too, so the result equals the invariant culture.
  return Culture();
}

Culture Culture::FromEnvironment() {
  // The first variable with text decides, even if its language is unknown: LC_ALL=C with
  // LANG=ru_RU gives the invariant culture.
  for (const char* name : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    if (const char* value = NonEmptyEnv(name)) return FromLocaleName(value);
  }
  return Culture();
}

Culture Culture::Current() {
  CurrentCulture& current = CurrentState();
  const std::lock_guard lock(current.mutex);
  // The environment is read once at most, and not here if SetCurrent came first. The caller gets a
  // copy made under the lock, so a later SetCurrent doesn't change a culture already handed out.
  if (!current.culture) current.culture = FromEnvironment();
  return *current.culture;
}

void Culture::SetCurrent(const Culture& culture) {
  CurrentCulture& current = CurrentState();
  const std::lock_guard lock(current.mutex);
  current.culture = culture;
}

std::string Culture::FormatFloat(float value) const {
  return number_text::Shortest(value, {decimal_, group_});
}

std::string Culture::FormatFloat(float value, std::string_view format) const {
  // An empty result means the format was not understood; the number is then still written, in its
  // shortest form.
  if (auto text = number_text::Format(value, format, {decimal_, group_})) return std::move(*text);
  Log::Error("Unsupported number format \"{}\"", format);
  return FormatFloat(value);
}

std::string Culture::FormatInt(long long value) const {
  return FormatInt(value, "");
}

std::string Culture::FormatInt(long long value, std::string_view format) const {
  if (auto text = number_text::Format(value, format, {decimal_, group_})) return std::move(*text);
  Log::Error("Unsupported number format \"{}\"", format);
  return *number_text::Format(value, "", {decimal_, group_});
}

bool Culture::TryParseFloat(std::string_view text, float& out) const {
  // Only the decimal separator is passed, so the parser never learns this culture's group
  // separator.
  return number_text::ParseFloat(text, decimal_, out);
}

bool Culture::TryParseInt(std::string_view text, int& out) const {
  // No separator is passed, so integers read the same in every culture.
  return number_text::ParseInt(text, out);
}

}  // namespace engine
