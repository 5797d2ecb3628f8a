/*
 * Checks the help index parser and the help addresses built from it, then loads the module in a
 * test host and follows do_help from a command name to the request sent to the help viewer.
 * Further cases cover a failing viewer, recording for scripts and an index missing at load. The
 * file also holds the command index, CUI header and edition command list checks.
 */
#include <filesystem>
#include <fstream>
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
#include "vok/menus/command_index.h"
#include "vok/menus/cui_header.h"
#include "vok/spine/help_index.h"

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Keeps only the command and topic of each parsed entry, in file order.
Pairs HelpPairs(std::string_view text) {
  Pairs pairs;
  for (const auto& entry : ParseHelpIndex<char>(text)) pairs.emplace_back(entry.command, entry.topic);
  return pairs;
}

// A line gives its first word as command and its second as topic, or the whole line as topic when
// it has one word; lines starting // are skipped, duplicates stay, and a 130-byte word is cut at
// 127 bytes, its last 3 forming an entry of their own.
TEST(HelpIndexFile, LinesGiveCommandsAndTopics) {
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
  for (const auto& c : cases) EXPECT_EQ(HelpPairs(c.text), c.pairs) << c.text;
}

TEST(HelpIndexFile, Addresses) {
  // The address is the help file, then ::/htm\c, the topic, a backslash, the command and .htm>vok;
  // when the topic holds a backslash, the part after it takes the command's place, as wall2 does.
  EXPECT_EQ(HelpAddress<char>("C:\\h\\vok.chm", {"WALL", "0101"}), "C:\\h\\vok.chm::/htm\\c0101\\WALL.htm>vok");
  EXPECT_EQ(HelpAddress<char>("h.chm", {"WALL", "0101\\wall2"}), "h.chm::/htm\\c0101\\wall2.htm>vok");
  // A trail byte 0x5C is part of a double-byte character, not a folder separator.
  EXPECT_EQ(HelpAddress<char>("", {"W", "\x95\x5C"}), "::/htm\\c\x95\x5C\\W.htm>vok");
  // The char16_t version builds the same address.
  EXPECT_EQ(HelpAddress<char16_t>(u"h", {u"W", u"1"}), u"h::/htm\\c1\\W.htm>vok");
}

TEST(CommandIndexFile, RecordsInPieces) {
  using Records = std::vector<std::vector<std::string>>;
  // Each record keeps at most four fields; a command is cut at 49 bytes and the rest of the line,
  // here dd x, becomes the next record.
  auto records = [](std::string_view text) {
    Records out;
    for (const auto& r : ParseCommandIndex<char>(text)) out.push_back({r.command, r.second, r.label, r.flag});
    return out;
  };
  const std::string full(49, 'c');
  const struct {
    std::string text;
    Records records;
  } cases[] = {
      {"a A1 L1\r\nb B1 L2 *\n", {{"a", "A1", "L1", ""}, {"b", "B1", "L2", "*"}}},
      {"a\n\nb x y\n", {{"a", "", "", ""}}},  // a blank line ends the index
      {"a 1 2 3 4 5\n", {{"a", "1", "2", "3"}}},
      {full + "\nb\n", {{full, "", "", ""}, {"b", "", "", ""}}},
      {full + "dd x\n", {{full, "", "", ""}, {"dd", "x", "", ""}}},
  };
  for (const auto& c : cases) EXPECT_EQ(records(c.text), c.records) << c.text;
}

// Opening tags match in any case, but only entries inside the header count; an entry without an
// exactly cased closing tag gives an empty name.
TEST(CuiHeader, PartialMenuFiles) {
  using Files = std::vector<std::string>;
  const struct {
    const char* text;
    Files files;
  } cases[] = {
      {"<Cui>\r\n <Header>\r\n  <PartialMenuFile>a.cui</PartialMenuFile>\r\n\t<partialmenufile>B.CUI</PartialMenuFile>"
       "\r\n </header>\r\n<PartialMenuFile>c.cui</PartialMenuFile>\r\n",
       {"a.cui", "B.CUI"}},
      {"<PartialMenuFile>a.cui</PartialMenuFile>\n", {}},
      {"<HEADER>\n<PartialMenuFile>open\n<PartialMenuFile>x</partialmenufile>\n", {"", ""}},
      {"</Header>\n<Header>\n<PartialMenuFile>a</PartialMenuFile>\n", {}},
      {"", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(PartialMenuFiles<char>(c.text), c.files) << c.text;
}

class HelpTest : public VokHostTest {
 protected:
  void SetUp() override {
    VokHostTest::SetUp();
    // Drains earlier help requests so each test sees only its own.
    win::HostTakeHelpRequests();
  }
  // The expected viewer address of a page in the test folder's vok.chm.
  std::string Address(const std::string& page) { return folder_ + "/vok.chm::/htm\\c" + page + ".htm>vok"; }
};

TEST_F(HelpTest, DoHelpOpensTheTopicOfTheIndex) {
  // do_help returns nil in each case; the command is found in any case, and an unknown command
  // sends no request.
  EXPECT_EQ(Eval("(do_help \"ZHXZHW\")"), "nil");
  EXPECT_EQ(Eval("(do_help \"wall\")"), "nil");
  EXPECT_EQ(Eval("(do_help \"nosuch\")"), "nil");
  EXPECT_EQ(win::HostTakeHelpRequests(), (std::vector<std::string>{Address("0201\\zhxzhw"), Address("0301\\wall2")}));
}

TEST_F(HelpTest, WithoutACommandTheRunningLispCommand) {
  Eval("(defun c:vokcfg () (do_help))");
  // Run inside c:vokcfg, do_help with no argument uses that command's topic.
  lisp::EvalSource(*curDoc()->lisp, HostFromUtf8("(c:vokcfg)"), false, true);
  EXPECT_EQ(win::HostTakeHelpRequests(), std::vector<std::string>{Address("0101\\vokcfg")});
}

TEST_F(HelpTest, AViewerThatFailsShowsABox) {
  // A viewer answering None shows no box; one that throws shows a single message box, and both
  // calls still reached the viewer.
  win::HostSetHelpViewerAnswer(win::HelpViewerAnswer::None);
  Eval("(do_help \"wzbzh\")");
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
  // host-recorded hands out what was recorded and then forgets it, so the second call gives nil.
  EXPECT_EQ(Eval("(length (host-recorded \"help\"))"), "1");
  EXPECT_EQ(Eval("(host-recorded \"help\")"), "nil");
}

using HelpStartUp = HostTest;

TEST_F(HelpStartUp, AMissingIndexIsReported) {
  // The index is removed before loading, so the load writes a not-found message to the transcript.
  std::filesystem::remove(folder_ + "/chmIndex.dat");
  ASSERT_TRUE(acedArxLoad(HostFromUtf8(TestModuleName())));
  EXPECT_NE(HostTakeTranscript().find("\n没找到文件'chmIndex.dat'!"), std::string::npos);
}

// The command lists of each edition from a small index.
class CommandListTest : public HostTest {
 protected:
  // Three unflagged records and two flagged with *, written as binary so the CRLF line ends stay.
  void Load(int kind, const char* lspcmd) {
    std::ofstream(folder_ + "/vokindx.dat", std::ios::binary)
        << HostToCp936(HostFromUtf8("vokcfg J00 设置\r\nzhxzhw J01 轴网\r\nhshxq J02 画墙 *\r\npibcfg D00 电气\r\n"
                                    "sins D03 插入 *\r\n"));
    Eval("(setq ProfType " + std::to_string(kind) + " APP_DATA \"AppData/T/\")");
    if (lspcmd) acedSetCfg(HostFromUtf8("AppData/T/LSPCMD"), HostFromUtf8(lspcmd));
    ASSERT_TRUE(acedArxLoad(HostFromUtf8(TestModuleName())));
  }
};

// Kind 1 gives the J records, kind 5 the D record and kind 3 only the flagged pairs. In the last
// case, ten named parts make LSPCMD count, and only !PIBCFG adds a pair, in its own spelling.
TEST_F(CommandListTest, Editions) {
  const std::string flagged = "(\"hshxq\" \"画墙\") (\"sins\" \"插入\"))";
  const struct {
    int kind;
    const char* lspcmd;
    std::string answer;
  } cases[] = {
      {1, nullptr, "((\"vokcfg\" \"设置\") (\"zhxzhw\" \"轴网\") " + flagged},
      {5, nullptr, "((\"pibcfg\" \"电气\") " + flagged},
      {3, nullptr, "(" + flagged},
      {1, "!zhxzhw,!pibcfg,x", "((\"vokcfg\" \"设置\") (\"zhxzhw\" \"轴网\") " + flagged},
      {3, "!zhxzhw,!pibcfg,x", "((\"zhxzhw\" \"轴网\") (\"pibcfg\" \"电气\") " + flagged},
      // Empty parts are no favourites: nine named parts give the defaults, ten are taken.
      {1, "!PIBCFG,,!hshxq,!nosuch,vokcfg,a,b,c,d,e", "((\"vokcfg\" \"设置\") (\"zhxzhw\" \"轴网\") " + flagged},
      {1, ",!PIBCFG,,!hshxq,!nosuch,vokcfg,a,b,c,d,e,f,", "((\"PIBCFG\" \"电气\") " + flagged},
  };
  for (const auto& c : cases) {
    Load(c.kind, c.lspcmd);
    EXPECT_EQ(Eval("(lspidx)"), c.answer) << c.kind << " " << (c.lspcmd ? c.lspcmd : "-");
    TearDown();  // each case in a host of its own
    SetUp();
  }
}

// A single flagged record still comes back as a list holding one pair.
TEST_F(CommandListTest, OnePairIsAListOfOneList) {
  std::ofstream(folder_ + "/vokindx.dat") << "a A x *\n";
  Eval("(setq ProfType 3)");
  ASSERT_TRUE(acedArxLoad(HostFromUtf8(TestModuleName())));
  EXPECT_EQ(Eval("(lspidx)"), "((\"a\" \"x\"))");
}

// Without T the first answer stays though the file changed; T reads the file again.
TEST_F(CommandListTest, ReadOnceUntilAskedAgain) {
  Load(3, nullptr);
  const std::string first = Eval("(lspidx)");
  std::ofstream(folder_ + "/vokindx.dat") << "b B y *\n";
  EXPECT_EQ(Eval("(lspidx)"), first);
  EXPECT_EQ(Eval("(lspidx T)"), "((\"b\" \"y\"))");
  std::filesystem::remove(folder_ + "/vokindx.dat");
  EXPECT_EQ(Eval("(lspidx T)"), "((\"b\" \"y\"))");  // a missing index keeps the records read
}

// With no index file lspidx gives nil.
TEST_F(CommandListTest, NoIndexNoPairs) {
  std::filesystem::remove(folder_ + "/vokindx.dat");
  Eval("(setq ProfType 1)");
  ASSERT_TRUE(acedArxLoad(HostFromUtf8(TestModuleName())));
  EXPECT_EQ(Eval("(lspidx)"), "nil");
}

}  // namespace
