/*
 * Checks how the command index is split into records, which partial menu files a CUI header names,
 * and which command pairs lspidx gives for each edition. CommandListTest writes a small index in
 * code page 936 and sets ProfType, APP_DATA and optionally the LSPCMD setting before it loads the
 * module. lspidx keeps what it has read until it is called with T.
 */
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/host/config.h"
#include "platform/host/host_control.h"
#include "platform/host/modules/linker.h"
#include "tests/support/vok_host.h"
#include "vok/menus/command_index.h"
#include "vok/menus/cui_header.h"

namespace {

// Each record keeps at most four space-separated fields; a command is cut at 49 bytes and the rest
// of its line starts a new record, as dd x shows.
TEST(CommandIndexFile, RecordsInPieces) {
  using Records = std::vector<std::vector<std::string>>;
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

// Only PartialMenuFile tags between <Header> and its closing tag count, and opening tags match in
// any case. An entry without an exactly cased closing tag gives an empty name, and a </Header>
// before <Header> gives none.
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

// The command lists of each edition from a small index.
class CommandListTest : public HostTest {
 protected:
  // Three unflagged records and two flagged with *; the file is opened as binary, so the CRLF line
  // ends stay.
  void Load(int kind, const char* lspcmd) {
    std::ofstream(folder_ + "/vokindx.dat", std::ios::binary)
        << HostToCp936(HostFromUtf8("vokcfg J00 设置\r\nzhxzhw J01 轴网\r\nhshxq J02 画墙 *\r\npibcfg D00 电气\r\n"
                                    "sins D03 插入 *\r\n"));
    Eval("(setq ProfType " + std::to_string(kind) + " APP_DATA \"AppData/T/\")");
    if (lspcmd) acedSetCfg(HostFromUtf8("AppData/T/LSPCMD"), HostFromUtf8(lspcmd));
    ASSERT_TRUE(acedArxLoad(HostFromUtf8(TestModuleName())));
  }
};

// With this index kind 1 lists the J records, kind 5 the D record and kind 3 none, each followed
// by the flagged hshxq and sins. A taken LSPCMD replaces the defaults with its ! parts that match
// a record, matched in any case and kept in its own spelling: in the last case only PIBCFG, as
// hshxq appears once among the flagged, nosuch has no record and vokcfg has no !.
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

// A single flagged record still gives a list holding one command and label pair.
TEST_F(CommandListTest, OnePairIsAListOfOneList) {
  std::ofstream(folder_ + "/vokindx.dat") << "a A x *\n";
  Eval("(setq ProfType 3)");
  ASSERT_TRUE(acedArxLoad(HostFromUtf8(TestModuleName())));
  EXPECT_EQ(Eval("(lspidx)"), "((\"a\" \"x\"))");
}

// Without T the first answer comes back though the file changed; T reads the file again.
TEST_F(CommandListTest, ReadOnceUntilAskedAgain) {
  Load(3, nullptr);
  const std::string first = Eval("(lspidx)");
  std::ofstream(folder_ + "/vokindx.dat") << "b B y *\n";
  EXPECT_EQ(Eval("(lspidx)"), first);
  EXPECT_EQ(Eval("(lspidx T)"), "((\"b\" \"y\"))");
  std::filesystem::remove(folder_ + "/vokindx.dat");
  EXPECT_EQ(Eval("(lspidx T)"), "((\"b\" \"y\"))");  // a missing index keeps the records read
}

// Without the file lspidx gives nil.
TEST_F(CommandListTest, NoIndexNoPairs) {
  std::filesystem::remove(folder_ + "/vokindx.dat");
  Eval("(setq ProfType 1)");
  ASSERT_TRUE(acedArxLoad(HostFromUtf8(TestModuleName())));
  EXPECT_EQ(Eval("(lspidx)"), "nil");
}

}  // namespace
