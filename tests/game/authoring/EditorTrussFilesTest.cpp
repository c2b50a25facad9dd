/*
 * Tests saving an edited truss to the data folder: the text written, the names and trusses
 * refused, and the protection of shipped content. Most of them save small three-node trusses
 * through EditorTrussFiles and then look at the disk and the captured log. A runtime must exist
 * during a save, because its options supply the folders; the tests get one from EditorScene or
 * make their own.
 */
#include <gtest/gtest.h>

#include <limits>

#include <filesystem>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/services/FileIo.h"
#include "game/authoring/EditorTrussFiles.h"
#include "game/softbody/OvTruss.h"
#include "game/softbody/TrussFile.h"
#include "tests/game/authoring/EditorScene.h"
#include "tests/support/TempDir.h"

namespace {

using authoring_test::NodesTruss;

std::string Read(const std::filesystem::path& file) {
  std::string text;
  // ReadFile returns an error value, so false means success. A failed read is reported here and
  // leaves the comparison to the caller.
  EXPECT_FALSE(engine::file_io::ReadFile(file, text));
  return text;
}

TEST(EditorTrussFiles, SaveWritesTheTrussFileTextUnderItsNameInTheDataFolder) {
  authoring_test::EditorScene scene;
  auto truss = NodesTruss({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  truss->SetName("New Truss");
  const auto file = scene.dataDir() / "trusses" / "New Truss.truss.json";
  ASSERT_TRUE(EditorTrussFiles::Save(*truss));
  EXPECT_EQ(Read(file), FormatTruss(*truss));
  truss->nodePosition[2] = {0, 2, 0};  // saving again replaces the file
  ASSERT_TRUE(EditorTrussFiles::Save(*truss));
  EXPECT_EQ(Read(file), FormatTruss(*truss));
  // Exactly one entry after two saves: the second replaced the first, and no temporary or backup
  // file stayed behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(file.parent_path()), {}), 1);  // no leftovers
}

TEST(EditorTrussFiles, SaveRefusesNamesThatAreNoPlainFileNameAndTrussesTheLoaderWouldRefuse) {
  authoring_test::EditorScene scene;
  // Covers the empty name, both directory names, both kinds of path separator and a control
  // character. A name with a space, as in the test above, is accepted.
  for (const char* name : {"", ".", "..", "../escape", "a/b", "a\\b", "tab\there"}) {
    SCOPED_TRACE(name);
    auto truss = NodesTruss({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    truss->SetName(name);
    engine::LogCapture log;
    EXPECT_FALSE(EditorTrussFiles::Save(*truss));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "not a plain file name"), 1u);
  }
  struct Broken {
    const char* name;
    void (*damage)(OvTruss&);
  };
  for (const Broken& b : {Broken{"two nodes", [](OvTruss& t) { t.SetNodeCount(2); }},
                          Broken{"a link to a missing node",
                                 [](OvTruss& t) {
                                   // Sizing the link arrays first leaves the index as the fault:
                                   // node 7 does not exist among nodes 0 to 2.
                                   t.SetLinkCount(1);
                                   t.linkNodes = {0, 7};
                                 }},
                          Broken{"a non-finite position", [](OvTruss& t) { t.nodePosition[1].x = std::numeric_limits<float>::infinity(); }}}) {
    SCOPED_TRACE(b.name);
    auto truss = NodesTruss({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
    truss->SetName("broken");
    b.damage(*truss);
    engine::LogCapture log;
    EXPECT_FALSE(EditorTrussFiles::Save(*truss));
    EXPECT_GE(log.Count(engine::LogLevel::Error), 2u);  // the loader's fault and the refusal
    EXPECT_TRUE(log.Contains("Truss not saved"));
  }
  // A refused save must not even create the folder, so the checks have to come before any work on
  // the disk.
  EXPECT_FALSE(std::filesystem::exists(scene.dataDir() / "trusses"));
}

TEST(EditorTrussFiles, SaveNeverWritesIntoTheShippedContentFolder) {
  testing_support::TempDir dir;
  std::filesystem::create_directories(dir / "content");
  // Both roots are the same folder here, which EditorScene cannot offer since it keeps them apart.
  // The name and the truss are valid, so the location is the sole ground for refusal.
  engine::Runtime runtime(engine::RuntimeOptions{.contentRoot = dir / "content", .dataFolder = dir / "content"});
  auto truss = NodesTruss({{0, 0, 0}, {1, 0, 0}, {0, 1, 0}});
  truss->SetName("car");
  engine::LogCapture log;
  EXPECT_FALSE(EditorTrussFiles::Save(*truss));
  EXPECT_TRUE(log.Contains("shipped content folder"));
  EXPECT_FALSE(std::filesystem::exists(dir / "content" / "trusses" / "car.truss.json"));
}

}  // namespace
