/*
 * Checks the services around the application itself: choosing and creating the data folder,
 * detecting the system language, filtering web addresses and starting another program. The folder
 * and language tests set environment variables through ScopedEnv objects that live for one case,
 * so cases do not leak into each other. The address test replaces the open handler with one that
 * records what it is given, so no browser starts. The launcher test does run a real program and
 * looks for the file it creates.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Log.h"
#include "engine/services/ApplicationInfo.h"
#include "engine/services/ProcessLauncher.h"
#include "tests/engine/services/ScopedEnv.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::ScopedEnv;
using testing_support::TempDir;

TEST(ApplicationInfo, PersistentDataFolderPrecedence) {
  struct Case {
    const char* name;
    std::optional<std::string> flag, dataDir, xdg, home;
    fs::path expected;
  };
  // The flag and the first variable are used as they stand, while the XDG and home folders get a
  // subfolder appended. A blank variable counts as unset, and a relative XDG path is skipped, so
  // both cases fall through to the home folder.
  const std::vector<Case> cases = {
      {"flag wins", "/flag", "/env", "/xdg", "/home/u", "/flag"},
      {"env beats xdg", std::nullopt, "/env", "/xdg", "/home/u", "/env"},
      {"xdg beats home", std::nullopt, std::nullopt, "/xdg", "/home/u", "/xdg/softcar"},
      {"empty env is unset", std::nullopt, "", "", "/home/u", "/home/u/.local/share/softcar"},
      {"relative xdg is ignored", std::nullopt, std::nullopt, "rel/xdg", "/home/u",
       "/home/u/.local/share/softcar"},
      {"home default", std::nullopt, std::nullopt, std::nullopt, "/home/u", "/home/u/.local/share/softcar"},
  };
  for (const Case& c : cases) {
    const ScopedEnv dataDir("SOFTCAR_DATA_DIR", c.dataDir);
    const ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    const ScopedEnv home("HOME", c.home);
    // A missing flag is passed as blank text, which the resolver treats as no flag given.
    EXPECT_EQ(ApplicationInfo::ResolvePersistentDataPath(c.flag.value_or("")), c.expected) << c.name;
  }
}

TEST(ApplicationInfo, PrepareCreatesTheFolderOrReportsWhyNot) {
  const TempDir dir;
  // Neither a nor b exists yet, so the call has to create the parent as well.
  const ScopedEnv dataDir("SOFTCAR_DATA_DIR", (dir / "a" / "b").string());
  const std::optional<fs::path> made = ApplicationInfo::PreparePersistentDataPath();
  ASSERT_TRUE(made.has_value());
  EXPECT_EQ(*made, dir / "a" / "b");
  EXPECT_TRUE(fs::is_directory(*made));

  std::ofstream(dir / "file") << "x";
  // Keeps the expected error out of the test output; the capture still receives it. The setting is
  // static, so it is turned back on afterwards for later tests.
  Log::SetEchoToStderr(false);
  LogCapture log;
  // The explicit path overrides the variable set above. One of its parents is a plain file, so the
  // folder cannot be made and the result holds no value.
  EXPECT_FALSE(ApplicationInfo::PreparePersistentDataPath(dir / "file" / "data").has_value());
  Log::SetEchoToStderr(true);
  EXPECT_EQ(log.Count(LogLevel::Error, "file"), 1u);
}

TEST(ApplicationInfo, SystemLanguageFromLocaleNames) {
  // The charset after the dot and the modifier after the at sign are dropped, underscore and
  // hyphen both separate the parts, and case is ignored. Chinese needs more than the language
  // code: CN gives simplified, TW or the script Hant gives traditional.
  const std::vector<std::pair<std::string, SystemLanguage>> cases = {
      {"ru_RU.UTF-8", SystemLanguage::Russian},
      {"en_US.UTF-8", SystemLanguage::English},
      {"en_GB", SystemLanguage::English},
      {"de_DE@euro", SystemLanguage::German},
      {"fr_CA.ISO-8859-1", SystemLanguage::French},
      {"es-MX", SystemLanguage::Spanish},
      {"it_IT", SystemLanguage::Italian},
      {"pt_BR.UTF-8", SystemLanguage::Portuguese},
      {"tr_TR", SystemLanguage::Turkish},
      {"pl_PL", SystemLanguage::Polish},
      {"uk_UA.UTF-8", SystemLanguage::Ukrainian},
      {"be_BY", SystemLanguage::Belarusian},
      {"ja_JP.eucJP", SystemLanguage::Japanese},
      {"ko_KR", SystemLanguage::Korean},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_TW", SystemLanguage::ChineseTraditional},
      {"zh-Hant-HK", SystemLanguage::ChineseTraditional},
      {"nb_NO", SystemLanguage::Norwegian},
      {"RU", SystemLanguage::Russian},
      {"C", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"C.UTF-8", SystemLanguage::Unknown},
      {"", SystemLanguage::Unknown},
      {"xx_YY", SystemLanguage::Unknown},
  };
  for (const auto& [locale, expected] : cases) {
    EXPECT_EQ(SystemLanguageFromLocale(locale), expected)
        << locale << " gave " << ToString(SystemLanguageFromLocale(locale));
  }
}

TEST(ApplicationInfo, SystemLanguageEnvironmentOrder) {
  struct Case {
    std::optional<std::string> language, all, messages, lang;
    SystemLanguage expected;
  };
  // LANGUAGE comes first, then LC_ALL, LC_MESSAGES and LANG. LANGUAGE is a colon-separated list
  // whose first entry decides, so "de:en" gives German; a blank one is passed over in favour of
  // LC_ALL.
  const std::vector<Case> cases = {
      {"de:en", "fr_FR.UTF-8", "it_IT", "ru_RU", SystemLanguage::German},
      {"", "fr_FR.UTF-8", "it_IT", "ru_RU", SystemLanguage::French},
      {std::nullopt, std::nullopt, "it_IT", "ru_RU", SystemLanguage::Italian},
      {std::nullopt, std::nullopt, std::nullopt, "ru_RU.UTF-8", SystemLanguage::Russian},
      {std::nullopt, std::nullopt, std::nullopt, std::nullopt, SystemLanguage::Unknown},
  };
  for (const Case& c : cases) {
    // Sets or clears the whole group for each case, so the locale of the machine running the test
    // has no influence.
    const ScopedEnv language("LANGUAGE", c.language);
    const ScopedEnv all("LC_ALL", c.all);
    const ScopedEnv messages("LC_MESSAGES", c.messages);
    const ScopedEnv lang("LANG", c.lang);
    EXPECT_EQ(DetectSystemLanguage(), c.expected) << ToString(c.expected);
    EXPECT_EQ(ApplicationInfo("/tmp/x").GetSystemLanguage(), c.expected);
  }
}

TEST(ApplicationInfo, OpenUrlPassesOnlyWebAddresses) {
  ApplicationInfo app("/tmp/x");
  std::vector<std::string> opened;
  app.SetOpenUrlHandler([&](const std::string& url) { opened.push_back(url); });
  Log::SetEchoToStderr(false);
  LogCapture log;
  // An address needs the scheme http or https at its very start, a host after the slashes and no
  // white space. The line break followed by --help and the leading hyphen stand for text that a
  // launched program could take as an option.
  const std::vector<std::string> refused = {"file:///etc/passwd",
                                            "javascript:alert(1)",
                                            "JavaScript://x",
                                            "ftp://example.com",
                                            "http://",
                                            "https:///path",
                                            "example.com",
                                            "",
                                            "http://a b",
                                            "https://x\n--help",
                                            "-https://x",
                                            "mailto:a@b.c"};
  for (const std::string& url : refused) EXPECT_FALSE(app.OpenURL(url)) << url;
  // One warning per refused address, twelve in total.
  EXPECT_EQ(log.Count(LogLevel::Warning, "Refused"), refused.size());

  for (const char* url :
       {"https://example.com/page?q=1&r=2", "HTTP://Example.com", "http://a.b/$(reboot);x"}) {
    EXPECT_TRUE(app.OpenURL(url)) << url;
  }
  Log::SetEchoToStderr(true);
  // Accepted addresses arrive in order and unchanged: the upper-case scheme is kept and shell
  // characters are neither escaped nor removed. A refused address that slipped through would make
  // this list longer.
  EXPECT_EQ(opened, (std::vector<std::string>{"https://example.com/page?q=1&r=2", "HTTP://Example.com",
                                              "http://a.b/$(reboot);x"}));
}

TEST(ApplicationInfo, LauncherPassesOneArgumentWithoutAShell) {
  const TempDir dir;
  // A shell would split this name at the space and the semicolon and run the command inside the
  // brackets. Passed as a single argument, it is just an odd file name.
  const fs::path target = dir / "a b;$(touch pwned)'\"";
  // True means the program was started, not that it has finished, hence the polling below: up to
  // 1000 waits of 10 ms, about 10 s.
  ASSERT_TRUE(LaunchDetached("touch", target.string()));
  // The program runs detached; give it time to finish.
  for (int i = 0; i < 1000 && !fs::exists(target); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_TRUE(fs::exists(target));
  EXPECT_FALSE(fs::exists(dir / "pwned"));
  // A command run by a shell would create its file in the working directory, so that is checked as
  // well as the temporary folder.
  EXPECT_FALSE(fs::exists("pwned"));

  Log::SetEchoToStderr(false);
  LogCapture log;
  // A program that does not exist is reported by this call itself, although the launch is
  // detached.
  EXPECT_FALSE(LaunchDetached("softcar-no-such-program", "x"));
  Log::SetEchoToStderr(true);
  EXPECT_EQ(log.Count(LogLevel::Error, "softcar-no-such-program"), 1u);
}

}  // namespace
}  // namespace engine
