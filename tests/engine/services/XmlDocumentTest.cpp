/*
 * Checks that XmlDocument loads a small XML file or text, finds nodes by a slash-separated path
 * and returns their text. A lookup that finds nothing gives an empty node that tests false and can
 * still be asked for its text. Input that is malformed, too large or has a document type is
 * refused with one warning, and a document whose load failed holds no nodes.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/core/Log.h"
#include "engine/services/XmlDocument.h"
#include "tests/support/TempDir.h"

namespace engine {
namespace {

namespace fs = std::filesystem;
using testing_support::TempDir;

class XmlDocumentTest : public ::testing::Test {
 protected:
  void SetUp() override { Log::SetEchoToStderr(false); }
  void TearDown() override { Log::SetEchoToStderr(true); }

  // Creates the file in the test's folder and returns its path, ready to pass to Load. Binary mode
  // keeps line ends as written.
  fs::path Write(const std::string& name, const std::string& text) {
    const fs::path file = dir / name;
    std::ofstream(file, std::ios::binary) << text;
    return file;
  }

  TempDir dir;
  // Captures for the whole test, so lines add up until Clear is called.
  LogCapture log;
};

TEST_F(XmlDocumentTest, SelectsByPathAndReadsInnerText) {
  const fs::path file = Write("mod.xml", R"(<?xml version="1.0" encoding="utf-8"?>
<mod>
  <info><author>someone</author></info>
  <info>
    <modName>  Canyon &amp; <![CDATA[Ridge <1>]]> Run </modName>
    <modName>second</modName>
  </info>
  <other><modName>elsewhere</modName></other>
</mod>)");
  XmlDocument doc;
  ASSERT_TRUE(doc.Load(file));
  // The first `info` counts, and it has no modName: the path stops there.
  EXPECT_FALSE(doc.SelectSingleNode("mod/info/modName"));
  EXPECT_EQ(doc.SelectSingleNode("mod/info/author").InnerText(), "someone");
  EXPECT_EQ(doc.SelectSingleNode("mod/other/modName").InnerText(), "elsewhere");
  EXPECT_EQ(doc.SelectSingleNode("mod").Name(), "mod");
  // The first step must name the root element, which is mod here; the path does not search deeper
  // levels.
  EXPECT_FALSE(doc.SelectSingleNode("info"));
  EXPECT_FALSE(doc.SelectSingleNode(""));
  // An empty step matches nothing; it is not skipped and does not mean "any depth".
  EXPECT_FALSE(doc.SelectSingleNode("mod//info"));
  EXPECT_TRUE(log.Lines().empty());

  ASSERT_TRUE(doc.LoadFromText(
      "<mod><info><modName>  Canyon &amp; <![CDATA[Ridge <1>]]> Run </modName></info></mod>"));
  const XmlNode name = doc.SelectSingleNode("mod/info/modName");
  ASSERT_TRUE(name);
  EXPECT_EQ(name.InnerText(), "  Canyon & Ridge <1> Run ");  // unchanged, untrimmed
  // The text of an element includes that of its descendants: info has no text of its own here and
  // gives that of modName. Selecting from a node starts at its children.
  EXPECT_EQ(doc.SelectSingleNode("mod").SelectSingleNode("info").InnerText(), "  Canyon & Ridge <1> Run ");
  EXPECT_EQ(XmlNode().InnerText(), "");
}

TEST_F(XmlDocumentTest, BadInputIsRefusedWithALineNamingTheFile) {
  struct Case {
    const char* name;
    std::string text;
    const char* reason;
  };
  // The reason text tells the checks apart. Both DOCTYPE entries are refused for the declaration
  // itself, so their entities do not matter. The huge entry is well-formed, but its 11 bytes of
  // tags push it past kMaxBytes.
  const Case cases[] = {
      {"malformed.xml", "<mod><info></mod>", "malformed"},
      {"empty.xml", "", "malformed"},
      {"bomb.xml",
       "<?xml version=\"1.0\"?>\n<!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 "
       "\"&lol;&lol;&lol;&lol;&lol;&lol;&lol;&lol;\">]>\n<mod><info><modName>&lol2;</modName></info></mod>",
       "document type"},
      {"external.xml",
       "<!DOCTYPE mod SYSTEM \"file:///etc/passwd\"><mod><info><modName>x</modName></info></mod>",
       "document type"},
      {"huge.xml", "<mod>" + std::string(XmlDocument::kMaxBytes, 'a') + "</mod>", "larger than"},
  };
  for (const Case& c : cases) {
    // Drops the line of the previous case, so that the count of one holds for each case alone.
    log.Clear();
    XmlDocument doc;
    EXPECT_FALSE(doc.Load(Write(c.name, c.text))) << c.name;
    EXPECT_FALSE(doc.SelectSingleNode("mod/info/modName")) << c.name;
    // Must stop the test on failure, as the next lines read Lines()[0].
    ASSERT_EQ(log.Lines().size(), 1u) << c.name;
    EXPECT_EQ(log.Count(LogLevel::Warning, c.name), 1u) << log.Lines()[0].text;
    EXPECT_EQ(log.Count(LogLevel::Warning, c.reason), 1u) << log.Lines()[0].text;
  }
  log.Clear();
  XmlDocument doc;
  EXPECT_FALSE(doc.Load(dir / "missing.xml"));
  EXPECT_EQ(log.Count(LogLevel::Warning, "missing.xml"), 1u);
}

TEST_F(XmlDocumentTest, AFailedLoadForgetsThePreviousDocument) {
  XmlDocument doc;
  ASSERT_TRUE(doc.LoadFromText("<mod><info/></mod>"));
  EXPECT_FALSE(doc.LoadFromText("<mod>", "broken"));
  // This path existed in the first document, so finding it would mean that old nodes outlived the
  // failed load.
  EXPECT_FALSE(doc.SelectSingleNode("mod/info"));
  EXPECT_FALSE(doc.DocumentElement());
}

}  // namespace
}  // namespace engine
