/*
 * Turns locale names into a SystemLanguage value and that value into its name. Detection picks one
 * string from the environment and hands it to the locale parser, which cuts it into language and
 * region, treats Chinese apart and looks up the rest in a code table. Nothing is cached, so each
 * detection reads the environment afresh.
 */
#include "engine/services/SystemLanguage.h"

#include <cstdlib>
#include <string>
#include <utility>

#include "engine/services/Ascii.h"

namespace engine {
namespace {

using L = SystemLanguage;

/// ISO 639 language codes of the languages the platform reports.
constexpr std::pair<std::string_view, SystemLanguage> kCodes[] = {
    {"af", L::Afrikaans},     {"ar", L::Arabic},        {"eu", L::Basque},     {"be", L::Belarusian},
    {"bg", L::Bulgarian},     {"ca", L::Catalan},       {"cs", L::Czech},      {"da", L::Danish},
    {"nl", L::Dutch},         {"en", L::English},       {"et", L::Estonian},   {"fo", L::Faroese},
    {"fi", L::Finnish},       {"fr", L::French},        {"de", L::German},     {"el", L::Greek},
    {"he", L::Hebrew},        {"iw", L::Hebrew},        {"hi", L::Hindi},      {"hu", L::Hungarian},
    {"is", L::Icelandic},     {"id", L::Indonesian},    {"in", L::Indonesian}, {"it", L::Italian},
    {"ja", L::Japanese},      {"ko", L::Korean},        {"lv", L::Latvian},    {"lt", L::Lithuanian},
    {"nb", L::Norwegian},     {"nn", L::Norwegian},     {"no", L::Norwegian},  {"pl", L::Polish},
    {"pt", L::Portuguese},    {"ro", L::Romanian},      {"ru", L::Russian},    {"sr", L::SerboCroatian},
    {"hr", L::SerboCroatian}, {"bs", L::SerboCroatian}, {"sk", L::Slovak},     {"sl", L::Slovenian},
    {"es", L::Spanish},       {"sv", L::Swedish},       {"th", L::Thai},       {"tr", L::Turkish},
    {"uk", L::Ukrainian},     {"vi", L::Vietnamese},
};

// Treats a variable set to an empty string like an unset one. The pointer refers to the
// environment's own storage, so use it before the environment is changed.
const char* NonEmptyEnv(const char* name) {
  const char* value = std::getenv(name);
  return value && *value ? value : nullptr;
}

}  // namespace

// Works by cutting the name down step by step: "pt_BR.UTF-8" becomes "pt_BR", then language "pt"
// and rest "br", and the table gives Portuguese.
SystemLanguage SystemLanguageFromLocale(std::string_view locale) {
  // Drop the encoding and modifier ("ru_RU.UTF-8@euro" -> "ru_RU").
  locale = locale.substr(0, locale.find_first_of(".@"));
  // Both separators count, the POSIX underscore and the BCP 47 hyphen. Without either, split is
  // npos and the whole name is the language.
  const std::size_t split = locale.find_first_of("_-");
  const std::string language = ascii::Lower(locale.substr(0, split));
  // The npos test is needed because npos + 1 wraps to 0, which would make the rest a copy of the
  // language.
  const std::string rest =
      split == std::string_view::npos ? std::string() : ascii::Lower(locale.substr(split + 1));

  // Chinese is the one language where the rest matters, so it is settled before the table, which
  // has no "zh" entry. Regions must match exactly, while the script is a prefix test so that
  // "zh-Hant-TW" (rest "hant-tw") counts as traditional. Plain "zh" and "zh_CN" give simplified.
  if (language == "zh") {
    const bool traditional = rest == "tw" || rest == "hk" || rest == "mo" || rest.starts_with("hant");
    return traditional ? L::ChineseTraditional : L::ChineseSimplified;
  }
  // The codes are lower case, which is why the language was lowered first. "C" arrives as "c",
  // matches nothing and ends as Unknown.
  for (const auto& [code, value] : kCodes) {
    if (code == language) return value;
  }
  return L::Unknown;
}

// The first usable variable decides alone: with LC_ALL set to "C" the result is Unknown, even if
// LANG names a known language.
SystemLanguage DetectSystemLanguage() {
  if (const char* list = NonEmptyEnv("LANGUAGE")) {
    // LANGUAGE is a colon-separated priority list: "de:en" gives "de". A list that starts with a
    // colon has an empty first entry and falls through to the variables below.
    const std::string_view first = std::string_view(list).substr(0, std::string_view(list).find(':'));
    if (!first.empty()) return SystemLanguageFromLocale(first);
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = NonEmptyEnv(name)) return SystemLanguageFromLocale(value);
  }
  return L::Unknown;
}

// The views refer to string literals, so they stay valid for the whole run.
std::string_view ToString(SystemLanguage language) {
  switch (language) {
    case L::Afrikaans:
      return "Afrikaans";
    case L::Arabic:
      return "Arabic";
    case L::Basque:
      return "Basque";
    case L::Belarusian:
      return "Belarusian";
    case L::Bulgarian:
      return "Bulgarian";
    case L::Catalan:
      return "Catalan";
    case L::Chinese:
      return "Chinese";
    case L::ChineseSimplified:
      return "ChineseSimplified";
    case L::ChineseTraditional:
      return "ChineseTraditional";
    case L::Czech:
      return "Czech";
    case L::Danish:
      return "Danish";
    case L::Dutch:
      return "Dutch";
    case L::English:
      return "English";
    case L::Estonian:
      return "Estonian";
    case L::Faroese:
      return "Faroese";
    case L::Finnish:
      return "Finnish";
    case L::French:
      return "French";
    case L::German:
      return "German";
    case L::Greek:
      return "Greek";
    case L::Hebrew:
      return "Hebrew";
    case L::Hindi:
      return "Hindi";
    case L::Hungarian:
      return "Hungarian";
    case L::Icelandic:
      return "Icelandic";
    case L::Indonesian:
      return "Indonesian";
    case L::Italian:
      return "Italian";
    case L::Japanese:
      return "Japanese";
    case L::Korean:
      return "Korean";
    case L::Latvian:
      return "Latvian";
    case L::Lithuanian:
      return "Lithuanian";
    case L::Norwegian:
      return "Norwegian";
    case L::Polish:
      return "Polish";
    case L::Portuguese:
      return "Portuguese";
    case L::Romanian:
      return "Romanian";
    case L::Russian:
      return "Russian";
    case L::SerboCroatian:
      return "SerboCroatian";
    case L::Slovak:
      return "Slovak";
    case L::Slovenian:
      return "Slovenian";
    case L::Spanish:
      return "Spanish";
    case L::Swedish:
      return "Swedish";
    case L::Thai:
      return "Thai";
    case L::Turkish:
      return "Turkish";
    case L::Ukrainian:
      return "Ukrainian";
    case L::Vietnamese:
      return "Vietnamese";
    case L::Unknown:
      return "Unknown";
  }
  // Reached only by a value that is none of the enumerators, such as one cast from an integer.
  return "Unknown";
}

}  // namespace engine
