#pragma once

#include <string_view>

namespace engine {

/// The user's language as the platform reports it.
enum class SystemLanguage {
  Afrikaans,
  Arabic,
  Basque,
  Belarusian,
  Bulgarian,
  Catalan,
  Chinese,
  ChineseSimplified,
  ChineseTraditional,
  Czech,
  Danish,
  Dutch,
  English,
  Estonian,
  Faroese,
  Finnish,
  French,
  German,
  Greek,
  Hebrew,
  Hindi,
  Hungarian,
  Icelandic,
  Indonesian,
  Italian,
  Japanese,
  Korean,
  Latvian,
  Lithuanian,
  Norwegian,
  Polish,
  Portuguese,
  Romanian,
  Russian,
  SerboCroatian,
  Slovak,
  Slovenian,
  Spanish,
  Swedish,
  Thai,
  Turkish,
  Ukrainian,
  Vietnamese,
  Unknown
};

/// The language of a POSIX locale name such as "ru_RU.UTF-8", "de_DE@euro", "pt_BR" or "zh_TW";
/// BCP 47 tags ("en-US", "zh-Hant") work too. "C", "POSIX", empty and unknown codes give Unknown.
SystemLanguage SystemLanguageFromLocale(std::string_view locale);

/// The language of the user's locale environment: the first set (non-empty) of LANGUAGE (its first
/// entry), LC_ALL, LC_MESSAGES and LANG, in that order.
SystemLanguage DetectSystemLanguage();

/// The enum value's name ("Russian", "ChineseSimplified", ...).
std::string_view ToString(SystemLanguage language);

}  // namespace engine
