/*
 * Tests how help index text becomes command and topic pairs, how a help address is built from the
 * help file path and one pair, and how do_help, F1-free Lisp commands and module start-up use them
 * through the test host. HelpPairs turns the parser's entries into plain string pairs so a whole
 * expected list can be compared. The HelpTest fixture drains help requests left over from set-up,
 * so each test sees only the requests it causes. Its Address helper rebuilds the expected address
 * for the fixture folder's vok.chm.
 */
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "platform/host/config.h"
#include "platform/host/desktop/desktop_control.h"
#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/modules/linker.h"
#include "platform/host/output.h"
#include "platform/lisp/lisp.h"
#include "tests/support/vok_host.h"
#include "vok/spine/editor/help_index.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Copies each parsed entry's command and topic in the parser's order, duplicates included, so one
// EXPECT_EQ checks the whole list.
Pairs HelpPairs(std::string_view text) {
  Pairs pairs;
  for (const auto& entry : ParseHelpIndex<char>(text)) pairs.emplace_back(entry.command, entry.topic);
  return pairs;
}

TEST(HelpIndexFile, LinesGiveCommandsAndTopics) {
  // A 130-character word: the expected pairs show that the first 127 characters become one entry
  // and the remaining three, "aaa", become another.
  const std::string longWord(130, 'a');
  const struct {
    std::string text;
    Pairs pairs;
  } cases[] = {
      {"WALL 0101\r\nDOOR 0102 more\n", {{"WALL", "0101"}, {"DOOR", "0102"}}},
      {"// WALL 0101\n", {}},
      {"ab\n", {}},                      // three characters with the line end
      {"abc\n", {{"abc", "abc"}}},       // a one-word line is its own topic
      {" x \n", {{"x", " x "}}},
      {"A 1\nA 2\n", {{"A", "1"}, {"A", "2"}}},
      {longWord + "\n", {{longWord.substr(0, 127), longWord.substr(0, 127)}, {"aaa", "aaa"}}},
      {"", {}},
  };
  // Streams the input text on failure so the failing case can be told apart.
  for (const auto& c : cases) EXPECT_EQ(HelpPairs(c.text), c.pairs) << c.text;
}

TEST(HelpIndexFile, Addresses) {
  // The address is the help file, "::/htm\\c", the topic, a backslash, the command and ".htm>vok";
  // topic 0101 with command WALL gives the page c0101\WALL.htm.
  EXPECT_EQ(HelpAddress<char>("C:\\h\\vok.chm", {"WALL", "0101"}), "C:\\h\\vok.chm::/htm\\c0101\\WALL.htm>vok");
  // A topic holding a backslash names its own page: the part before it is the folder, and the part
  // after it replaces the command.
  EXPECT_EQ(HelpAddress<char>("h.chm", {"WALL", "0101\\wall2"}), "h.chm::/htm\\c0101\\wall2.htm>vok");
  // A trail byte 0x5C is part of a double-byte character, not a folder separator.
  EXPECT_EQ(HelpAddress<char>("", {"W", "\x95\x5C"}), "::/htm\\c\x95\x5C\\W.htm>vok");
  // The char16_t form builds the same shape as the narrow one.
  EXPECT_EQ(HelpAddress<char16_t>(u"h", {u"W", u"1"}), u"h::/htm\\c1\\W.htm>vok");
}

class HelpTest : public VokHostTest {
 protected:
  void SetUp() override {
    VokHostTest::SetUp();
    // Drains requests made during the base set-up.
    win::HostTakeHelpRequests();
  }
  std::string Address(const std::string& page) { return folder_ + "/vok.chm::/htm\\c" + page + ".htm>vok"; }
};

TEST_F(HelpTest, DoHelpOpensTheTopicOfTheIndex) {
  EXPECT_EQ(Eval("(do_help \"ZHXZHW\")"), "nil");
  EXPECT_EQ(Eval("(do_help \"wall\")"), "nil");
  EXPECT_EQ(Eval("(do_help \"nosuch\")"), "nil");
  // Only two requests appear: "nosuch" finds no entry, so it opens nothing and still answers nil.
  EXPECT_EQ(win::HostTakeHelpRequests(), (std::vector<std::string>{Address("0201\\zhxzhw"), Address("0301\\wall2")}));
}

TEST_F(HelpTest, WithoutACommandTheRunningLispCommand) {
  Eval("(defun c:vokcfg () (do_help))");
  // Runs as a top-level script so c:vokcfg is the running Lisp command; do_help without an
  // argument takes that name without its c: prefix.
  lisp::EvalSource(*curDoc()->lisp, HostFromUtf8("(c:vokcfg)"), false, true);
  EXPECT_EQ(win::HostTakeHelpRequests(), std::vector<std::string>{Address("0101\\vokcfg")});
}

TEST_F(HelpTest, AViewerThatFailsShowsABox) {
  win::HostSetHelpViewerAnswer(win::HelpViewerAnswer::None);
  Eval("(do_help \"wzbzh\")");
  // A None answer from the viewer shows no box; only the Exception answer does, and both calls
  // still count as requests.
  EXPECT_TRUE(win::HostTakeMessageBoxes().empty());
  win::HostSetHelpViewerAnswer(win::HelpViewerAnswer::Exception);
  Eval("(do_help \"wzbzh\")");
  const auto boxes = win::HostTakeMessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "帮助系统出错");
  EXPECT_EQ(win::HostTakeHelpRequests().size(), 2u);
}

TEST_F(HelpTest, RecordedForScripts) {
  Eval("(do_help \"wzbzh\")");
  EXPECT_EQ(Eval("(length (host-recorded \"help\"))"), "1");
  // Reading the record empties it, so the second read answers nil.
  EXPECT_EQ(Eval("(host-recorded \"help\")"), "nil");
}

using HelpStartUp = HostTest;

TEST_F(HelpStartUp, AMissingIndexIsReported) {
  // Removes the index before the module loads so its start-up writes the report to the transcript.
  std::filesystem::remove(folder_ + "/chmIndex.dat");
  ASSERT_TRUE(acedArxLoad(HostFromUtf8(TestModuleName())));
  EXPECT_NE(HostTakeTranscript().find("\n没找到文件'chmIndex.dat'!"), std::string::npos);
}

}  // namespace
