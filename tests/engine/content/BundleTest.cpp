/*
 * Checks content bundles from packing to unloading: a writer builds an archive in memory or on
 * disk, ContentBundle opens it, and assets are then loaded by name and type. Archives that the
 * writer would refuse to make are built with libzip or by patching header bytes. The tests
 * separate faults that stop a bundle from opening from faults in one object, which surface when
 * that object is used. Tests that open bundles call Install first.
 */
#include <gtest/gtest.h>
#include <zip.h>

#include <random>

#include "engine/content/ContentBundle.h"
#include "engine/content/ContentBundleWriter.h"
#include "engine/content/Instantiate.h"
#include "engine/content/Template.h"
#include "tests/engine/content/ContentFixture.h"

namespace content_test {
namespace {

using engine::ContentBundle;
using engine::ContentBundleWriter;
using engine::LogCapture;
using engine::LogLevel;

/// A zip archive of exactly these entries, made with libzip directly (the writer refuses bad names).
std::string RawZip(const std::vector<std::pair<std::string, std::string>>& entries) {
  zip_error_t err;
  zip_error_init(&err);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &err);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &err);
  // The archive takes over the buffer and releases it on close; this extra reference keeps it
  // alive so that it can be read afterwards.
  zip_source_keep(buffer);
  for (const auto& [name, bytes] : entries) {
    // The final 0 tells libzip not to take ownership of the bytes. They are read at zip_close, so
    // the entries must stay alive until then.
    zip_file_add(archive, name.c_str(), zip_source_buffer(archive, bytes.data(), bytes.size(), 0), 0);
  }
  // Writes the archive into the buffer; before this there is nothing to read back.
  zip_close(archive);
  zip_source_open(buffer);
  // The position at the end gives the size for the output string; then it rewinds and reads
  // everything.
  zip_source_seek(buffer, 0, SEEK_END);
  std::string out(static_cast<std::size_t>(zip_source_tell(buffer)), '\0');
  zip_source_seek(buffer, 0, SEEK_SET);
  zip_source_read(buffer, out.data(), out.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  zip_error_fini(&err);
  return out;
}

/// Sets the uncompressed size that the local and central headers declare for every entry.
std::string WithDeclaredSize(std::string zipBytes, std::uint32_t size) {
  // Overwrites four bytes, low byte first, at the given distance from each place where the
  // signature is found.
  const auto patch = [&](const char* signature, std::size_t offset) {
    for (std::size_t at = zipBytes.find(signature, 0, 4); at != std::string::npos;
         at = zipBytes.find(signature, at + 4, 4)) {
      for (int i = 0; i < 4; ++i)
        zipBytes[at + offset + static_cast<std::size_t>(i)] = static_cast<char>((size >> (8 * i)) & 0xFF);
    }
  };
  // The uncompressed size sits 22 bytes into a local header and 24 bytes into a central one. Both
  // are changed so that they agree.
  patch("PK\x03\x04", 22);
  patch("PK\x01\x02", 24);
  return zipBytes;
}

std::string SampleMod() {
  ContentBundleWriter writer;
  writer.AddObject("MapPrefab", "MapPrefab.template.json", R"({"objects": [{"name": "Map",
      "components": [{"type": "Test::Probe", "mesh": "meshes/ground.obj", "label": "from mod"}]}]})");
  writer.AddObject("MapPreview", "preview.png", MakePng(4, 2));
  writer.AddObject("ReflectionProbe", "probe.png", MakePng(2, 2));
  // Added as a plain file: the template reaches it by path, but it does not appear among the asset
  // names.
  writer.AddFile("meshes/ground.obj", kQuadObj);
  return writer.WriteToMemory().value();
}

using BundleTest = ContentTest;

TEST_F(BundleTest, WrittenBundleReadsBackAndItsTemplateResolvesAssetsInside) {
  Install();
  std::unique_ptr<ContentBundle> bundle = ContentBundle::LoadFromMemory(SampleMod(), "mod.velmo3d");
  ASSERT_NE(bundle, nullptr);
  EXPECT_EQ(bundle->GetAllAssetNames(),
            (std::vector<std::string>{"MapPrefab", "MapPreview", "ReflectionProbe"}));
  EXPECT_EQ(engine::ContentModule::Find()->openBundleCount(), 1);

  // The requested type decides the result: one PNG is loaded as a sprite here, another as a
  // texture below.
  const auto preview = bundle->LoadAsset<engine::Sprite>("MapPreview");
  const auto probe = bundle->LoadAsset<engine::Texture2D>("ReflectionProbe");
  const auto prefab = bundle->LoadAsset<engine::Template>("MapPrefab");
  ASSERT_NE(preview, nullptr);
  ASSERT_NE(probe, nullptr);
  ASSERT_NE(prefab, nullptr);
  EXPECT_EQ(preview->rect().width, 4.0f);
  // A repeated load returns the same object.
  EXPECT_EQ(bundle->LoadAsset<engine::Template>("MapPrefab"), prefab);
  {
    LogCapture log;
    EXPECT_EQ(bundle->LoadAsset<engine::Texture2D>("Missing"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Warning), 1u);
  }

  // Unloading keeps the loaded objects, and the template still builds with the bundle's mesh.
  bundle->Unload(false);
  EXPECT_EQ(engine::ContentModule::Find()->openBundleCount(), 0);
  // A closed bundle gives null even for an asset that is still held elsewhere.
  EXPECT_EQ(bundle->LoadAsset<engine::Template>("MapPrefab"), nullptr);
  engine::GameObject& map = engine::Instantiate(*prefab);
  Probe* p = map.GetComponent<Probe>();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->label, "from mod");
  ASSERT_NE(p->mesh, nullptr);
  EXPECT_EQ(p->mesh->vertexCount(), 4);
  EXPECT_EQ(probe->width(), 2);

  // Opening the same file again works; unloading everything marks the objects destroyed.
  std::unique_ptr<ContentBundle> again = ContentBundle::LoadFromMemory(SampleMod(), "mod.velmo3d");
  ASSERT_NE(again, nullptr);
  // The Ref turns false once its object is destroyed, which tells Unload(true) apart from the
  // Unload(false) above.
  const engine::Ref<engine::Texture2D> texture(again->LoadAsset<engine::Texture2D>("ReflectionProbe"));
  EXPECT_TRUE(texture);
  again->Unload(true);
  EXPECT_FALSE(texture);
}

TEST_F(BundleTest, BundleFilesOnDiskOpenByPath) {
  Install();
  const auto file = dir.path() / "mod.velmo3d";
  ContentBundleWriter writer;
  writer.AddObject("MapPreview", "preview.png", MakePng(2, 2));
  ASSERT_TRUE(writer.WriteToFile(file));
  auto bundle = ContentBundle::LoadFromFile(file);
  ASSERT_NE(bundle, nullptr);
  EXPECT_NE(bundle->LoadAsset<engine::Sprite>("MapPreview"), nullptr);
  // Starts after the good load, so the one error belongs to the absent file.
  LogCapture log;
  EXPECT_EQ(ContentBundle::LoadFromFile(dir.path() / "none.velmo3d"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
}

TEST_F(BundleTest, DamagedOrHostileBundlesAreRefusedWithOneLine) {
  Install();
  const std::string good = SampleMod();
  std::string garbage(4096, '\0');
  // A fixed seed gives the same garbage in every run.
  std::mt19937 random(7);
  for (char& c : garbage) c = static_cast<char>(random());
  // 8 MiB of zeros deflate to a few kilobytes, far beyond the ratio of ordinary content.
  const std::string zeros(8 * 1024 * 1024, '\0');
  const std::string index = R"({"objects": {"MapPrefab": "map.template.json"}})";

  struct Case {
    const char* what;
    std::string bytes;
    const char* message;
  };
  // A zip keeps its directory at the end, so half a file has lost it. The archives with bad names
  // also lack the entry their index mentions, yet report the name, so names are checked before the
  // index entries.
  const Case cases[] = {
      {"truncated", good.substr(0, good.size() / 2), "not a valid zip archive"},
      {"empty", "", "no index.json"},
      {"garbage", garbage, "not a valid zip archive"},
      {"huge declared size", WithDeclaredSize(good, 0x7FFFFFFF), "refused"},
      {"name with ..", RawZip({{"index.json", index}, {"../evil.template.json", "{}"}}), "refused name"},
      {"absolute name", RawZip({{"index.json", index}, {"/evil.template.json", "{}"}}), "refused name"},
      {"backslash name", RawZip({{"index.json", index}, {"a\\..\\evil.json", "{}"}}), "refused name"},
      {"index names a missing entry", RawZip({{"index.json", index}}), "does not hold"},
      {"index is not JSON", RawZip({{"index.json", "{objects"}}), "index.json: "},
      {"index of the wrong shape", RawZip({{"index.json", R"({"objects": [1]})"}}), "index.json: expected"},
      {"zip bomb", RawZip({{"index.json", "{\"objects\": {}}"}, {"zeros.bin", zeros}}),
       "compressed more than"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LogCapture log;
    EXPECT_EQ(ContentBundle::LoadFromMemory(c.bytes, "mod.velmo3d"), nullptr);
    // Counts lines of every level, so a warning beside the error would fail too.
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].level, LogLevel::Error);
    EXPECT_NE(log.Lines()[0].text.find(c.message), std::string::npos) << log.Lines()[0].text;
  }
}

TEST_F(BundleTest, BrokenObjectsInsideAGoodBundleFailAlone) {
  Install();
  ContentBundleWriter writer;
  writer.AddObject("MapPrefab", "MapPrefab.template.json", "{\"objects\": [");
  writer.AddObject(
      "Escape", "escape.template.json",
      R"({"objects": [{"name": "E", "components": [{"type": "Test::Probe", "mesh": "../content/x.obj"}]}]})");
  writer.AddObject("MapPreview", "preview.png", "not a png");
  auto bundle = ContentBundle::LoadFromMemory(writer.WriteToMemory().value(), "mod.velmo3d");
  // The bundle opens although its objects are broken, because their contents are parsed when they
  // are requested.
  ASSERT_NE(bundle, nullptr);
  LogCapture log;
  EXPECT_EQ(bundle->LoadAsset<engine::Template>("MapPrefab"), nullptr);
  EXPECT_EQ(bundle->LoadAsset<engine::Sprite>("MapPreview"), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 2u);
  EXPECT_TRUE(log.Contains("parse error"));
  // Drops the two errors above so that the later count covers the Escape object alone.
  log.Clear();
  const auto escape = bundle->LoadAsset<engine::Template>("Escape");
  ASSERT_NE(escape, nullptr);
  engine::GameObject& e = engine::Instantiate(*escape);
  // The refused mesh path leaves the field null, while the object and its component are still
  // built.
  EXPECT_EQ(e.GetComponent<Probe>()->mesh, nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 1u);
  EXPECT_TRUE(log.Contains("refused path"));
}

TEST_F(BundleTest, WriterRefusesNamesAReaderWouldRefuse) {
  ContentBundleWriter writer;
  LogCapture log;
  EXPECT_FALSE(writer.AddFile("../x.png", "x"));
  // The index has a reserved name: the writer produces that entry itself from the added objects.
  EXPECT_FALSE(writer.AddFile("index.json", "{}"));
  EXPECT_FALSE(writer.AddObject("", "a.png", "x"));
  EXPECT_EQ(log.Count(LogLevel::Error), 3u);
}

}  // namespace
}  // namespace content_test
