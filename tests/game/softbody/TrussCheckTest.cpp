/*
 * Checks which truss values are refused, which only draw a warning, and which files are turned
 * away before their content is read. The value cases change one thing in a sound tetrahedron,
 * write it as text and parse it again, then compare the log line by line. The other tests cover
 * the node limit and paths that are not regular files.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <sys/stat.h>

#include "engine/core/Log.h"
#include "game/softbody/TrussCheck.h"
#include "game/softbody/TrussFile.h"
#include "tests/support/TempDir.h"

namespace {

/// A unit tetrahedron with stable, plain values.
std::shared_ptr<OvTruss> Tetrahedron() {
  auto t = engine::CreateInstance<OvTruss>();
  t->SetNodeCount(4);
  t->nodePosition = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  t->nodeMass = {1, 1, 1, 1};
  t->SetLinkCount(6);
  t->linkNodes = {0, 1, 0, 2, 0, 3, 1, 2, 1, 3, 2, 3};
  for (int i = 0; i < 6; ++i) {
    // Both values stay inside the stable range at a 0.02 s step: 25 x 2 x 0.02 = 1 and 10 x 0.02 =
    // 0.2, each below 2.
    t->linkLength[i] = 1;
    t->linkStiffness[i] = 25;
    t->linkDamping[i] = 10;
    t->linkElastic[i] = 0.1f;
  }
  t->SetFaceCount(4);
  t->faceNodes = {0, 1, 2, 0, 3, 1, 1, 3, 2, 0, 2, 3};
  return t;
}

// A case changes a fresh tetrahedron. At most one of the two texts is filled; with both empty the
// truss must load without a log line.
struct ValueCase {
  const char* what;
  std::function<void(OvTruss&)> change;
  const char* fault;    // the error line after "<file>: ", or empty
  const char* warning;  // the one warning line after "<file>: ", or empty
};

// Indices in the messages point into the flat arrays. Setting linkNodes[3] to 0 turns link 1 into
// the pair 0, 0, reported at its first slot, 2; faceNodes[5] = 0 makes face 1 the triple 0, 3, 0,
// reported at slot 3. Stiffness 1000 gives 1000 x 2 x 0.02 = 40, far past 2. Two links with the
// same trouble still share one warning line.
const ValueCase kCases[] = {
    {"plain values", [](OvTruss&) {}, "", ""},
    {"negative mass", [](OvTruss& t) { t.nodeMass[2] = -5; }, "nodeMass[2] = -5 is negative", ""},
    {"negative stiffness", [](OvTruss& t) { t.linkStiffness[1] = -1; }, "linkStiffness[1] = -1 is negative", ""},
    {"negative damping", [](OvTruss& t) { t.linkDamping[5] = -0.5f; }, "linkDamping[5] = -0.5 is negative", ""},
    {"negative rest length", [](OvTruss& t) { t.linkLength[0] = -2; }, "linkLength[0] = -2 is negative", ""},
    {"node far away", [](OvTruss& t) { t.nodePosition[3].y = 1e38f; },
     "nodePosition[3][1] = 1e+38 is beyond 1000000 m", ""},
    {"zero mass", [](OvTruss& t) { t.nodeMass[1] = 0; }, "", "nodeMass[1] has no mass"},
    {"self link", [](OvTruss& t) { t.linkNodes[3] = 0; }, "",
     "linkNodes[2] = 0 joins a node to itself (the solver skips it)"},
    {"zero rest length", [](OvTruss& t) { t.linkLength[4] = 0; t.linkLength[5] = 0; }, "",
     "linkLength[4] = 0 is zero (the solver skips the link) (and 1 more)"},
    {"degenerate face", [](OvTruss& t) { t.faceNodes[5] = 0; }, "",
     "faceNodes[3] has no area (a repeated or collinear node)"},
    {"stiffness past the stable range", [](OvTruss& t) { t.linkStiffness[2] = 1000; }, "",
     "linkStiffness[2] = 1000 is beyond the stable range (stiffness x 2 x 0.02 s must stay below 2)"},
    {"damping past the stable range", [](OvTruss& t) { t.linkDamping[0] = 1e38f; }, "",
     "linkDamping[0] = 1e+38 is beyond the stable range (damping x 0.02 s must stay below 2)"},
};

TEST(TrussValues, RefusedValuesGiveOneErrorLineAndSuspiciousOnesOneWarningEach) {
  for (const ValueCase& c : kCases) {
    SCOPED_TRACE(c.what);
    auto truss = Tetrahedron();
    c.change(*truss);
    const std::string text = FormatTruss(*truss);
    engine::LogCapture log;
    const auto loaded = ParseTruss(text, "trusses/t.truss.json");
    // Lines below error level all land in the warnings, so an unexpected message of another level
    // fails the case too.
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
    for (const auto& line : log.Lines()) {
      (line.level == engine::LogLevel::Error ? errors : warnings).push_back(line.text);
    }
    if (*c.fault != '\0') {
      EXPECT_EQ(loaded, nullptr);
      EXPECT_EQ(errors, std::vector<std::string>{std::string("trusses/t.truss.json: ") + c.fault});
    } else {
      EXPECT_NE(loaded, nullptr);
      EXPECT_TRUE(errors.empty());
    }
    // For a refused truss the expected list is empty, so a fault must not bring warnings along
    // with it.
    const std::vector<std::string> expected =
        *c.warning == '\0' ? std::vector<std::string>{}
                           : std::vector<std::string>{std::string("trusses/t.truss.json: ") + c.warning};
    EXPECT_EQ(warnings, expected);
    // The same check serves trusses built in memory.
    const TrussCheck check = TrussCheck::Of(*truss);
    EXPECT_EQ(check.fault.has_value(), *c.fault != '\0');
  }
}

TEST(TrussValues, ATrussBeyondTheNodeLimitIsRefusedBeforeItIsBuilt) {
  std::string doc = R"({"nodePosition": [)";
  // The loop includes kMaxNodes itself, which makes 65537 nodes, one more than allowed.
  for (int i = 0; i <= TrussCheck::kMaxNodes; ++i) doc += i == 0 ? "[0,0,0]" : ",[0,0,0]";
  doc += R"(], "nodeMass": [], "linkNodes": [], "linkLength": [], "linkStiffness": [], "linkDamping": [],
            "linkElastic": [], "faceNodes": []})";
  engine::LogCapture log;
  // The masses are empty and would not match the node count either, so the expected message also
  // shows that the limit is checked first.
  EXPECT_EQ(ParseTruss(doc, "big.truss.json"), nullptr);
  ASSERT_EQ(log.Lines().size(), 1u);
  EXPECT_EQ(log.Lines()[0].text, "big.truss.json: 65537 nodes, more than the limit of 65536");
}

TEST(TrussValues, AFifoOrAFolderIsNotReadAsATrussFile) {
  const testing_support::TempDir dir;
  // Opening a FIFO for reading normally blocks until a writer appears, so the file type has to be
  // checked before the open or this test would hang.
  ASSERT_EQ(::mkfifo((dir / "pipe.truss.json").c_str(), 0600), 0);
  std::filesystem::create_directory(dir / "folder.truss.json");
  for (const char* name : {"pipe.truss.json", "folder.truss.json"}) {
    engine::LogCapture log;
    EXPECT_EQ(LoadTrussFile(dir / name, name), nullptr);
    ASSERT_EQ(log.Lines().size(), 1u);
    EXPECT_EQ(log.Lines()[0].text, std::string(name) + ": not a regular file");
  }
}

}  // namespace
