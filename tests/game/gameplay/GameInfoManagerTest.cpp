/*
 * Loads map mods from temporary "Mods" folders into a copy of the game's catalogue and checks
 * which are listed, with which images, and what is logged. Helpers write descriptors and bundles
 * as real files; each test then calls the loader and compares names, pictures and log lines. The
 * loader changes the catalogue it is given and returns it, so each call gets a fresh copy. The
 * last test calls the descriptor's name functions directly, without files. Many checks count log
 * lines exactly, so an extra message in the loader will fail them.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/ComponentRegistry.h"
#include "engine/content/ContentBundleWriter.h"
#include "engine/content/ContentModule.h"
#include "engine/content/EngineComponents.h"
#include "engine/content/Instantiate.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/Application.h"
#include "engine/ui/RichText.h"
#include "game/gameplay/GameInfoManager.h"
#include "game/gameplay/GameplayRegistration.h"
#include "game/gameplay/ModDescriptor.h"
#include "game/gameplay/QB_GameInfo.h"
#include "tests/support/TempDir.h"
#include "engine/content/PngEncoder.h"

namespace {

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using Norvane::GameInfoManager;
using Norvane::ModLimits;
using Norvane::ModDescriptor;
using Norvane::QB_GameInfo;

// Makes a picture with each byte at 200, four bytes a pixel. Only the size matters to the tests,
// since they tell pictures apart by their width.
std::string Png(int width, int height) {
  const std::vector<unsigned char> pixels(static_cast<std::size_t>(width * height * 4), 200);
  return engine::EncodePngRgba(width, height, pixels);
}

// The name goes into the XML unescaped, so a caller can pass entities or a CDATA section and have
// the parser see them as markup.
std::string Descriptor(const std::string& name) {
  return "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<mod><info><modName>" + name +
         "</modName><author>someone</author></info></mod>\n";
}

/// A map bundle: a ground template, a preview `previewWidth` pixels wide (none at 0) and a probe.
std::string MapBundle(int previewWidth = 4) {
  engine::ContentBundleWriter writer;
  writer.AddObject(
      "MapPrefab", "MapPrefab.template.json",
      R"({"objects": [{"name": "ModGround", "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]}]})");
  // The sizes are used for arithmetic later: at the default width the preview has 4 x 2 = 8 pixels
  // and the probe 6 x 1 = 6.
  if (previewWidth > 0) writer.AddObject("MapPreview", "preview.png", Png(previewWidth, 2));
  writer.AddObject("ReflectionProbe", "probe.png", Png(6, 1));
  return writer.WriteToMemory().value();
}

void WriteFile(const fs::path& file, const std::string& bytes) {
  fs::create_directories(file.parent_path());
  // Binary mode keeps bundle bytes unchanged. The stream is a temporary that closes at the end of
  // the statement, so the file is complete when the loader reads it.
  std::ofstream(file, std::ios::binary) << bytes;
}

/// A runtime whose persistent data folder is a fresh temporary folder, with the content module.
class ModLoader : public testing::Test {
 protected:
  ModLoader() {
    engine::RegisterEngineComponents(registry);
    RegisterGameplayComponents(registry);
    // Only the content folder is made here. "Mods" is left out on purpose of the first test, which
    // expects the loader to create it.
    fs::create_directories(dir / "content");
    runtime = std::make_unique<engine::Runtime>(
        engine::RuntimeOptions{.contentRoot = dir / "content", .dataFolder = dir / "data"});
    engine::ContentModule::Install(*runtime, registry);
  }
  // The runtime goes first, before the registry and the temporary folder it works with.
  ~ModLoader() override { runtime.reset(); }

  fs::path Mods() const { return dir / "data" / "Mods"; }

  /// A mod folder under "Mods" with its descriptor and, when given, its bundle.
  fs::path WriteMod(const std::string& folder, const std::string& descriptor,
                    const std::optional<std::string>& bundle,
                    const std::string& platform = "StandaloneWindows") {
    // The folder may hold a slash: "Beach/Inner" writes a mod inside another mod's folder.
    const fs::path mod = Mods() / folder;
    WriteFile(mod / "mod.xml", descriptor);
    // No value writes no bundle at all, while an empty string writes an empty file; the two lead
    // to different cases in the loader.
    if (bundle) WriteFile(mod / "AssetBundles" / platform / "mod.velmo3d", *bundle);
    return mod;
  }

  /// A catalogue copy holding one authored map.
  static std::shared_ptr<QB_GameInfo> Authored() {
    // A new object on each call. Handing the same one to the loader twice would append the mods
    // twice.
    auto info = engine::CreateInstance<QB_GameInfo>();
    info->SetName("GameInfo");
    info->mapInfos.emplace_back().name = "drive";
    info->mapInfos[0].isUnlocked = true;
    return info;
  }

  static std::vector<std::string> Names(const QB_GameInfo& info) {
    std::vector<std::string> names;
    for (const auto& map : info.mapInfos) names.push_back(map.name);
    return names;
  }

  testing_support::TempDir dir;
  engine::ComponentRegistry registry;
  std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(ModLoader, MissingOrEmptyModsFolderLeavesTheAuthoredMaps) {
  for (int call = 0; call < 2; ++call) {  // the first call creates the folder, the second finds it empty
    const auto authored = Authored();
    LogCapture log;
    const auto result = GameInfoManager::LoadMods(authored);
    // The loader returns the very object it was given, renamed, rather than a copy.
    EXPECT_EQ(result, authored);
    EXPECT_EQ(result->name(), "With Mods");
    EXPECT_EQ(Names(*result), std::vector<std::string>{"drive"});
    EXPECT_TRUE(fs::is_directory(Mods()));
    // No line of any level is allowed: a missing folder is a normal state, not something to
    // report.
    EXPECT_EQ(log.Lines().size(), 0u);
  }
}

TEST_F(ModLoader, GoodModsAreAppendedUnlockedWithTheZeroIdentifierOnEveryCall) {
  WriteMod("Alpine", Descriptor("  Alpine Pass "), MapBundle(8));
  WriteMod("Beach", Descriptor("Beach"), MapBundle(0));        // no preview: listed with none
  WriteMod("Beach/Inner", Descriptor("Nested"), MapBundle());  // one level deeper: never looked at

  for (int call = 0; call < 2; ++call) {  // the menu's call, then the driving scene's
    LogCapture log;
    const auto result = GameInfoManager::LoadMods(Authored());
    // The blanks around the name in the descriptor are kept as they are, and the nested mod is
    // absent.
    ASSERT_EQ(Names(*result), (std::vector<std::string>{"drive", "  Alpine Pass ", "Beach"}));
    EXPECT_EQ(log.Count(LogLevel::Info, "Mod Loaded"), 2u);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0u);
    // Each bundle must be closed again when loading ends, although the objects taken from it stay
    // in use.
    EXPECT_EQ(engine::ContentModule::Find()->openBundleCount(), 0);

    const auto& alpine = result->mapInfos[1];
    const auto& beach = result->mapInfos[2];
    for (const auto* map : {&alpine, &beach}) {
      EXPECT_TRUE(map->isUnlocked);
      // Mod maps share the zero identifier, so it cannot be used to tell one mod from another.
      EXPECT_EQ(map->mapId, "00000000-0000-0000-0000-000000000000");
      ASSERT_NE(map->mapTemplate, nullptr);
      ASSERT_NE(map->reflectionProbe, nullptr);
      EXPECT_EQ(map->reflectionProbe->width(), 6);
    }
    ASSERT_NE(alpine.mapPreview, nullptr);
    EXPECT_EQ(alpine.mapPreview->rect().width, 8.0f);
    // A missing preview neither drops the mod nor logs a warning; the log check above covers this
    // mod too.
    EXPECT_EQ(beach.mapPreview, nullptr);
    // The template outlives its closed bundle.
    EXPECT_EQ(engine::Instantiate(*alpine.mapTemplate).name(), "ModGround");
  }
}

TEST_F(ModLoader, BundleFolderFollowsThePlatform) {
  WriteMod("Phone", Descriptor("Phone"), MapBundle(2), "Android");
  // The same mod gets a second bundle. The preview widths 2 and 16 show which of the two was read.
  WriteFile(Mods() / "Phone" / "AssetBundles" / "StandaloneWindows" / "mod.velmo3d", MapBundle(16));
  auto& info = runtime->Module<engine::ApplicationModule>().info();
  info.SetPlatform(engine::RuntimePlatform::Android);
  EXPECT_EQ(GameInfoManager::LoadMods(Authored())->mapInfos.back().mapPreview->rect().width, 2.0f);
  // The platform is asked anew on each load, so changing it between two calls is enough to switch
  // bundles.
  info.SetPlatform(engine::RuntimePlatform::WindowsPlayer);
  EXPECT_EQ(GameInfoManager::LoadMods(Authored())->mapInfos.back().mapPreview->rect().width, 16.0f);
}

TEST_F(ModLoader, BrokenAndHostileModsAreSkippedWithOneLineEachAndTheOthersLoad) {
  // The same working bundle goes into most of the mods below, so a mod is refused for its one
  // defect and not for its content.
  const std::string good = MapBundle();
  // A complete mod outside the folder. If a link to it were followed, "Outside" would turn up in
  // the list or the log.
  const fs::path outside = dir / "outside";
  WriteFile(outside / "mod.xml", Descriptor("Outside"));
  WriteFile(outside / "AssetBundles" / "StandaloneWindows" / "mod.velmo3d", good);

  WriteMod("Good", Descriptor("Good"), good);
  WriteMod("Later", Descriptor("Later"), good);
  // Skipped with one line each.
  WriteMod("Malformed", "<mod><info><modName>x</info></mod>", good);
  // Well-formed XML, but without the element that holds the name.
  WriteMod("NoName", "<mod><info><title>x</title></info></mod>", good);
  WriteMod("Bomb",
           "<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 "
           "\"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\"><!ENTITY lol3 "
           "\"&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;&lol2;\">]>"
           "<mod><info><modName>&lol3;</modName></info></mod>",
           good);
  // The name is readable here; the mod is refused because the document type points to another
  // file.
  WriteMod("External",
           "<!DOCTYPE mod SYSTEM \"file:///etc/passwd\"><mod><info><modName>x</modName></info></mod>", good);
  // A valid descriptor except for its size: the name alone takes 2 MiB.
  WriteMod("BigXml", Descriptor(std::string(2 * 1024 * 1024, 'x')), good);
  WriteMod("NoBundle", Descriptor("NoBundle"), std::nullopt);
  // The bundle is good but lies under another platform's folder, so for this platform it is
  // missing.
  WriteMod("AndroidOnly", Descriptor("AndroidOnly"), good, "Android");
  WriteMod("Truncated", Descriptor("Truncated"), good.substr(0, good.size() / 2));
  WriteMod("NotZip", Descriptor("NotZip"), std::string(4096, 'z'));
  WriteMod("Huge", Descriptor("Huge"), std::string());
  // The empty file is stretched to 300 MiB, so its size can be tested without using that much disk
  // space.
  fs::resize_file(Mods() / "Huge" / "AssetBundles" / "StandaloneWindows" / "mod.velmo3d",
                  300ull * 1024 * 1024);  // sparse: nothing is really written
  // A folder bears the descriptor's name, so finding the name is not enough; it has to be a
  // regular file.
  fs::create_directories(Mods() / "FolderDescriptor" / "mod.xml");
  WriteFile(Mods() / "FileBundles" / "mod.xml", Descriptor("FileBundles"));
  // The reverse case: a file stands where the folder of bundles is expected.
  WriteFile(Mods() / "FileBundles" / "AssetBundles", good);
  fs::create_directories(Mods() / "LinkedDescriptor");
  // A link to a good descriptor is refused like a broken one, and so is the linked bundle folder
  // two lines down.
  fs::create_symlink(outside / "mod.xml", Mods() / "LinkedDescriptor" / "mod.xml");
  WriteFile(Mods() / "LinkedBundles" / "mod.xml", Descriptor("LinkedBundles"));
  fs::create_directory_symlink(outside / "AssetBundles", Mods() / "LinkedBundles" / "AssetBundles");
  fs::create_directories(Mods() / "Pipe");
  // Opening a pipe for reading waits until someone writes to it. The loader has to check the kind
  // of file before opening it, or this test would hang instead of failing.
  ASSERT_EQ(::mkfifo((Mods() / "Pipe" / "mod.xml").c_str(), 0600), 0);
  // Must name each refused mod by its folder, since the log is searched by these names and the
  // total of lines is compared with this list's length.
  const std::vector<std::string> broken = {
      "Malformed",        "NoName",        "Bomb",   "External", "BigXml",           "NoBundle",
      "AndroidOnly",      "Truncated",     "NotZip", "Huge",     "FolderDescriptor", "FileBundles",
      "LinkedDescriptor", "LinkedBundles", "Pipe"};
  // Not mods at all, skipped silently: no descriptor, a link loop, a linked folder, a file.
  fs::create_directories(Mods() / "Empty" / "Deeper");
  WriteFile(Mods() / "Empty" / "readme.txt", "no descriptor here");
  // A working mod one level down; it may appear neither in the list nor in the log.
  WriteMod("Empty/Deeper", Descriptor("Deeper"), good);
  // Points back to the folder being searched, so a search that followed links and went deeper
  // would not end.
  fs::create_directory_symlink(Mods(), Mods() / "Loop");
  fs::create_directory_symlink(outside, Mods() / "LinkedMod");
  WriteFile(Mods() / "FileMod", Descriptor("FileMod"));
  const std::vector<std::string> silent = {"Empty", "Deeper", "Loop", "LinkedMod", "FileMod", "Outside"};

  // Starts after the files are written, so only the loader's own lines are counted.
  LogCapture log;
  const auto result = GameInfoManager::LoadMods(Authored());
  EXPECT_EQ(Names(*result), (std::vector<std::string>{"drive", "Good", "Later"}));
  EXPECT_EQ(log.Count(LogLevel::Info, "Mod Loaded"), 2u);
  for (const std::string& name : broken) {
    // A line may name the mod by its path or in quotes, as a warning or as an error. The three
    // counts are added and must give exactly one, so neither silence nor a second line about the
    // same mod passes.
    EXPECT_EQ(log.Count(LogLevel::Warning, "/" + name + "/") +
                  log.Count(LogLevel::Warning, "\"" + name + "\"") +
                  log.Count(LogLevel::Error, "/" + name + "/"),
              1u)
        << name;
  }
  for (const std::string& name : silent) EXPECT_FALSE(log.Contains(name)) << name;
  // The total equals the number of refused mods, so a line that names none of them would be
  // noticed as well.
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), broken.size());
  EXPECT_EQ(engine::ContentModule::Find()->openBundleCount(), 0);
}

TEST_F(ModLoader, OversizedPreviewsAreNotDecodedUnderTheDefaultCap) {
  // A hostile preview declares a large image in a few kilobytes; its header alone refuses it.
  WriteMod("Fits", Descriptor("Fits"), [] {
    engine::ContentBundleWriter writer;
    // 1024 x 1024 is 1,048,576 pixels and still loads; one more column makes 1,049,600 and is
    // refused. The default cap therefore lies between these two.
    writer.AddObject("MapPreview", "preview.png", Png(1024, 1024));
    return writer.WriteToMemory().value();
  }());
  WriteMod("Huge", Descriptor("Huge"), [] {
    engine::ContentBundleWriter writer;
    writer.AddObject("MapPreview", "preview.png", Png(1025, 1024));
    writer.AddObject("ReflectionProbe", "probe.png", Png(4096, 1));
    return writer.WriteToMemory().value();
  }());
  LogCapture log;
  const auto result = GameInfoManager::LoadMods(Authored());
  // Both mods are listed although neither bundle holds a map template, and a refused preview does
  // not drop its mod.
  ASSERT_EQ(Names(*result), (std::vector<std::string>{"drive", "Fits", "Huge"}));
  ASSERT_NE(result->mapInfos[1].mapPreview, nullptr);
  EXPECT_EQ(result->mapInfos[1].mapPreview->rect().width, 1024.0f);
  EXPECT_EQ(result->mapInfos[2].mapPreview, nullptr);
  ASSERT_NE(result->mapInfos[2].reflectionProbe, nullptr);  // 4096 pixels in all: within the cap
  EXPECT_EQ(log.Count(LogLevel::Warning, "\"Huge\": MapPreview is not loaded: 1025x1024 pixels"), 1u);
  EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 1u);
}

TEST_F(ModLoader, TheFolderBudgetBoundsImagesBundlesAndTheModCount) {
  // Each mod: a preview of 4x2 and a probe of 6x1 pixels (14 in all).
  const std::string bundle = MapBundle(4);
  struct Case {
    const char* name;
    // Fields a case does not name keep their defaults, so each case tightens a single limit.
    ModLimits limits;
    int mods;
    std::vector<std::string> listed;  // after the authored map
    int withPreview;                  // of the listed mods, the first this many have a preview ...
    int withProbe;                    // ... and a probe
    std::vector<std::string> lines;   // the warnings, in order
  };
  // One bundle's size, the same for each mod. A budget of twice the size plus one admits two
  // bundles and refuses the third.
  const unsigned long long size = bundle.size();
  // In the image budget case 27 pixels are allowed: the first mod uses 14, the second's preview
  // brings it to 22, and its probe would make 28. The third mod's 8 and 6 do not fit into the
  // remaining 5 either, so it is listed without pictures.
  const std::vector<Case> cases = {
      {"images within every limit", {}, 3, {"m0", "m1", "m2"}, 3, 3, {}},
      {"image over the cap", {.maxImagePixels = 7}, 1, {"m0"}, 0, 1,
       {"\"m0\": MapPreview is not loaded: 4x2 pixels is more than a mod image may have (7)"}},
      {"image budget spent by the second mod's probe",
       {.imageBudgetPixels = 14 + 8 + 5},
       3,
       {"m0", "m1", "m2"},
       2,
       1,
       {"\"m1\": ReflectionProbe is not loaded: the mods' images together exceed 27 pixels",
        "\"m2\": MapPreview is not loaded", "\"m2\": ReflectionProbe is not loaded"}},
      {"bundle budget", {.bundleBudgetBytes = 2 * size + 1}, 3, {"m0", "m1"}, 2, 2,
       {"\"m2\" skipped: the mods' bundles together exceed"}},
      {"mod count", {.maxMods = 2}, 4, {"m0", "m1"}, 2, 2,
       {"only the first 2 are loaded; 2 more folders from \"m2\" on are not looked at"}},
  };
  for (const Case& c : cases) {
    // Clears the mods of the case before, which would otherwise be loaded again and spoil the
    // counts.
    fs::remove_all(Mods());
    for (int i = 0; i < c.mods; ++i) {
      const std::string name = std::string(1, 'm').append(std::to_string(i));
      WriteMod(name, Descriptor(name), bundle);
    }
    LogCapture log;
    const auto result = GameInfoManager::LoadMods(Authored(), c.limits);
    std::vector<std::string> expected = {"drive"};
    expected.insert(expected.end(), c.listed.begin(), c.listed.end());
    EXPECT_EQ(Names(*result), expected) << c.name;
    // Starts at 1 because entry 0 is the authored map; the index then equals the mod's position,
    // so "at most withPreview" means the first that many mods.
    for (std::size_t i = 1; i < result->mapInfos.size(); ++i) {
      const auto& map = result->mapInfos[i];
      EXPECT_EQ(map.mapPreview != nullptr, static_cast<int>(i) <= c.withPreview) << c.name << " " << map.name;
      EXPECT_EQ(map.reflectionProbe != nullptr, static_cast<int>(i) <= c.withProbe) << c.name << " " << map.name;
      // The limits on images never cost a mod its map: the template is there even when both
      // pictures are refused.
      EXPECT_NE(map.mapTemplate, nullptr) << c.name << " " << map.name;
    }
    std::vector<std::string> warnings;
    for (const auto& line : log.Lines())
      if (line.level == LogLevel::Warning) warnings.push_back(line.text);
    // Stops the test on a different count, since the loop below reads both lists by the same
    // index.
    ASSERT_EQ(warnings.size(), c.lines.size()) << c.name;
    for (std::size_t i = 0; i < c.lines.size(); ++i)
      EXPECT_NE(warnings[i].find(c.lines[i]), std::string::npos) << c.name << ": " << warnings[i];
    EXPECT_EQ(log.Count(LogLevel::Error), 0u) << c.name;
  }
}

TEST_F(ModLoader, UnusableModsFolderIsLoggedAndTheCatalogueKeepsItsMaps) {
  // The folder behind the link holds a good mod, so following the link would show up as an extra
  // map.
  WriteFile(dir / "elsewhere" / "Good" / "mod.xml", Descriptor("Good"));
  WriteFile(dir / "elsewhere" / "Good" / "AssetBundles" / "StandaloneWindows" / "mod.velmo3d", MapBundle());
  // Expects exactly one line in the log, and that it is an error; the authored map has to remain
  // in either case.
  const auto check = [&](const char* what) {
    LogCapture log;
    const auto result = GameInfoManager::LoadMods(Authored());
    EXPECT_EQ(Names(*result), std::vector<std::string>{"drive"}) << what;
    EXPECT_EQ(log.Count(LogLevel::Error), 1u) << what;
    EXPECT_EQ(log.Lines().size(), 1u) << what;
  };
  WriteFile(Mods(), "a file where the folder should be");
  check("a file named Mods");
  // The plain file has to go first, because a link cannot be created where something already
  // exists.
  fs::remove(Mods());
  fs::create_directory_symlink(dir / "elsewhere", Mods());
  check("Mods is a link");
}

TEST_F(ModLoader, ModNamesAreShownAsPlainTextOfLimitedLength) {
  // The entities and the CDATA section both reach the name as real "<" characters after parsing,
  // so the replacement must work on the parsed text and not on the file's.
  WriteMod("Rich", Descriptor("&lt;color=red&gt;Evil&lt;/color&gt; <![CDATA[<b>bold</b>]]>"), MapBundle());
  WriteMod("Long", Descriptor(std::string(500, 'n')), MapBundle());
  const auto result = GameInfoManager::LoadMods(Authored());
  ASSERT_EQ(result->mapInfos.size(), 3u);
  // "Long" comes before "Rich" although it was written second: the order follows the folder names,
  // not the order of creation.
  const std::string& longName = result->mapInfos[1].name;
  const std::string& rich = result->mapInfos[2].name;
  // Each "<" becomes a similar-looking quotation mark while ">" stays, which is enough to keep a
  // tag from starting.
  EXPECT_EQ(rich, "\u2039color=red>Evil\u2039/color> \u2039b>bold\u2039/b>");
  const auto runs = engine::ParseRichText(rich, engine::Color(1, 1, 1, 1));
  // A single run holding the whole text shows that the UI's parser found no tag in it.
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, rich);
  // 63 letters and the ellipsis make 64 characters, the longest name shown.
  EXPECT_EQ(longName, std::string(63, 'n') + "\u2026");
}

TEST(ModDescriptorName, DisplayNameDefusesTagsAndCutsBetweenCharacters) {
  // This letter takes two bytes in UTF-8, so the text has 64 characters but 128 bytes. It must
  // pass uncut, which shows that the limit counts characters.
  const std::string cyrillic64 = [] {
    std::string s;
    for (int i = 0; i < 64; ++i) s += "\u0416";
    return s;
  }();
  struct Case {
    std::string raw;
    std::string shown;
  };
  // The cases sit on both sides of the limit: 64 characters stay as they are, 65 become 63 and an
  // ellipsis. For the two-byte letter the cut falls after 63 * 2 = 126 bytes, never inside a
  // character.
  const Case cases[] = {
      {"", ""},
      {" Plain map\t", " Plain map\t"},
      {"a<b>c</b>", "a\u2039b>c\u2039/b>"},
      {std::string(64, 'x'), std::string(64, 'x')},
      {std::string(65, 'x'), std::string(63, 'x') + "\u2026"},
      {cyrillic64, cyrillic64},
      {cyrillic64 + "\u0416", cyrillic64.substr(0, 63 * 2) + "\u2026"},
      {std::string(70, '<'),
       [] {
         std::string s;
         // The replacement mark takes three bytes for the one it replaces, yet still counts as one
         // character: 70 of them are cut to 63 and an ellipsis.
         for (int i = 0; i < 63; ++i) s += "\u2039";
         return s + "\u2026";
       }()},
  };
  for (const Case& c : cases) EXPECT_EQ(ModDescriptor::DisplayName(c.raw), c.shown) << c.raw;

  // Text pieces are joined as they are; a piece of blanks only between elements does not count.
  EXPECT_EQ(ModDescriptor::ParseName("<mod><info><modName> a <i>b</i> </modName></info></mod>", "test"),
            " a b");
  // The name counts only inside the info element; directly under the root it is not found, and the
  // result is no value rather than an empty name.
  EXPECT_EQ(ModDescriptor::ParseName("<mod><modName>x</modName></mod>", "test"), std::nullopt);
}

}  // namespace
