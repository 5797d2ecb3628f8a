#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "platform/host/database/entities.h"
#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "tests/support/unwritten_fifo.h"
#include "tests/support/vok_host.h"

namespace fs = std::filesystem;

namespace {

// A drawing file from groups written "code value", one a line.
std::string Dxf(std::initializer_list<std::string_view> groups) {
  std::string out;
  for (std::string_view g : groups) {
    const std::size_t space = g.find(' ');
    out.append(g.substr(0, space)).append("\n").append(space == g.npos ? "" : g.substr(space + 1)).append("\n");
  }
  return out;
}

// Model space: a LINE, a CIRCLE on "Wall" (the table has "WALL"), a TEXT, a
// POLYLINE with its vertices, a LINE in paper space and an INSERT of DOOR; the
// block DOOR holds a LINE on "Wall", an ARC on "WALL" and a TEXT on "0".
std::string SmallDrawing() {
  return Dxf({"0 SECTION", "2 HEADER", "9 $ACADVER", "1 AC1009", "0 ENDSEC",
              "0 SECTION", "2 TABLES", "0 TABLE", "2 LAYER", "70 4",
              "0 LAYER", "2 0", "70 0", "62 7", "6 CONTINUOUS",
              "0 LAYER", "2 WALL", "70 0", "62 1", "6 CONTINUOUS",
              "0 LAYER", "2 AXIS", "70 0", "62 5", "6 CONTINUOUS",
              "0 LAYER", "2 DOOR", "70 0", "62 4", "6 CONTINUOUS",
              "0 ENDTAB", "0 ENDSEC",
              "0 SECTION", "2 BLOCKS",
              "0 BLOCK", "8 0", "2 DOOR", "70 0", "10 0", "20 0", "30 0", "3 DOOR",
              "0 LINE", "8 Wall", "10 0", "20 0", "30 0", "11 1", "21 0", "31 0",
              "0 ARC", "8 WALL", "10 0", "20 0", "30 0", "40 1", "50 0", "51 90",
              "0 TEXT", "8 0", "10 0", "20 0", "30 0", "40 2.5", "1 D",
              "0 ENDBLK", "8 0", "0 ENDSEC",
              "0 SECTION", "2 ENTITIES",
              "0 LINE", "8 WALL", "10 0", "20 0", "30 0", "11 5", "21 0", "31 0",
              "0 CIRCLE", "8 Wall", "10 1", "20 1", "30 0", "40 2",
              "0 TEXT", "8 AXIS", "10 0", "20 0", "30 0", "40 2.5", "1 A",
              "0 POLYLINE", "8 WALL", "66 1", "10 0", "20 0", "30 0",
              "0 VERTEX", "8 WALL", "10 0", "20 0", "30 0",
              "0 VERTEX", "8 WALL", "10 3", "20 0", "30 0",
              "0 SEQEND", "8 WALL",
              "0 LINE", "8 WALL", "67 1", "10 0", "20 0", "30 0", "11 1", "21 1", "31 0",
              "0 INSERT", "8 DOOR", "2 DOOR", "10 9", "20 9", "30 0",
              "0 ENDSEC", "0 EOF"});
}

std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class SideDatabaseTest : public VokHostTest {
 protected:
  void SetUp() override {
    VokHostTest::SetUp();
    work_ = folder_ + "/work";
    fs::create_directories(work_);
    plan_ = Write("plan.dxf", SmallDrawing());
  }
  void TearDown() override {
    ::unsetenv("ATOMIC_FILE_FAULT");
    VokHostTest::TearDown();
  }
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = work_ + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
  static std::string Q(const std::string& text) { return "\"" + text + "\""; }
  // The type names of the entities a call answers, or what it printed when it
  // answered no list.
  std::string Types(const std::string& call) {
    return Eval("(setq found " + call + ") (if (listp found) (mapcar '(lambda (e) (cdr (assoc 0 (entget e)))) found) found)");
  }
  std::size_t FilesIn(const std::string& folder) {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(folder), fs::directory_iterator()));
  }

  std::string work_;
  std::string plan_;
};

TEST_F(SideDatabaseTest, HopendwgListsModelSpaceEntitiesByLayerAndType) {
  const struct {
    const char* arguments;
    const char* types;
  } cases[] = {
      {"", "(\"LINE\" \"CIRCLE\" \"TEXT\" \"POLYLINE\" \"INSERT\")"},
      {" \"WALL\"", "(\"LINE\" \"POLYLINE\")"},  // layers as stored: "Wall" is not "WALL"
      {" \"Wall\"", "(\"CIRCLE\")"},
      {" \"WALL\" \"line\"", "(\"LINE\")"},
      {" \"WALL,AXIS\" \"*LINE,T*\"", "(\"LINE\" \"TEXT\" \"POLYLINE\")"},
      {" nil \"LINE\"", "(\"LINE\" \"CIRCLE\" \"TEXT\" \"POLYLINE\" \"INSERT\")"},
      {" \"WALL\" 5", "(\"LINE\" \"POLYLINE\")"},
      {" \"/轴线\"", "(\"TEXT\")"},  // a layer-code template
      {" \"ROOF\"", "nil"},
  };
  for (const auto& c : cases) EXPECT_EQ(Types("(hopendwg " + Q(plan_) + c.arguments + ")"), c.types) << c.arguments;
  EXPECT_EQ(Eval("(hopendwg 1)"), "nil");
  EXPECT_EQ(Eval("(hopendwg)"), "nil");
  EXPECT_EQ(Output(), "");
}

TEST_F(SideDatabaseTest, HopendwgNamesLastUntilTheNextCall) {
  EXPECT_EQ(Eval("(setq first (hopendwg " + Q(plan_) + " \"AXIS\")) (cdr (assoc 1 (entget (car first))))"), "\"A\"");
  EXPECT_EQ(Eval("(cdr (assoc 8 (entget (car first))))"), "\"AXIS\"");
  EXPECT_EQ(Eval("(setq second (hopendwg " + Q(plan_) + ")) (entget (car first))"), "nil");
  EXPECT_EQ(Eval("(cdr (assoc 0 (entget (car second))))"), "\"LINE\"");
  // A file that cannot be read still releases the drawing read before.
  const struct {
    std::string file;
    const char* bytes;
  } unreadable[] = {{"missing.dxf", nullptr},
                    {"real.dwg", "AC1015\x01\x03\x19\x8b\xff"},
                    {"broken.dxf", "0\nSECTION\n2\nENTITIES\n0\nLINE\n"}};
  for (const auto& u : unreadable) {
    const std::string path = u.bytes ? Write(u.file, u.bytes) : work_ + "/" + u.file;
    EXPECT_EQ(Eval("(setq kept (hopendwg " + Q(plan_) + ")) (length kept)"), "5");
    EXPECT_EQ(Eval("(hopendwg " + Q(path) + ")"), "nil") << u.file;
    EXPECT_EQ(Eval("(entget (car kept))"), "nil") << u.file;
  }
  // Names of the current drawing are not taken for the side database's.
  EXPECT_EQ(Eval("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 1.0 0.0))) (cdr (assoc 0 (entget (entlast))))"),
            "\"LINE\"");
}

TEST_F(SideDatabaseTest, HopendwgReadsRealDrawings) {
  const struct {
    const char* file;
    const char* count;
    const char* first;
  } cases[] = {
      {"ASCII_R12.dxf", "3", "INSERT"},
      {"small_r13.dxf", "16", "POLYLINE"},
      {"multi_insert_with_attribs.dxf", "1", "INSERT"},
      {"Leica_Disto_S910.dxf", "32", "POINT"},
      {"POLI-ALL210_12.DXF", "31", "POLYLINE"},
  };
  for (const auto& c : cases) {
    const std::string file = Q(std::string(VOK_TESTDATA) + "/dxf/" + c.file);
    EXPECT_EQ(Eval("(setq all (hopendwg " + file + ")) (list (length all) (cdr (assoc 0 (entget (car all)))))"),
              std::string("(") + c.count + " \"" + c.first + "\")")
        << c.file;
    // Vertices, attributes and sequence ends stay with their owner.
    EXPECT_EQ(Eval("(hopendwg " + file + " \"*\" \"VERTEX,ATTRIB,SEQEND\")"), "nil") << c.file;
  }
}

TEST_F(SideDatabaseTest, HopenblkListsABlockOfTheDrawingWithLayersInUpperCase) {
  ASSERT_TRUE(HostLoadDrawing(curDoc(), plan_));
  const struct {
    const char* arguments;
    const char* types;
  } cases[] = {
      {"\"DOOR\"", "(\"LINE\" \"ARC\" \"TEXT\")"},
      {"\"door\" \"wall\"", "(\"LINE\" \"ARC\")"},  // both "Wall" and "WALL"
      {"\"DOOR\" \"WALL\" \"arc\"", "(\"ARC\")"},
      {"\"DOOR\" nil \"ARC\"", "(\"LINE\" \"ARC\" \"TEXT\")"},
      {"\"DOOR\" \"ROOF\"", "nil"},
      {"\"WINDOW\"", "nil"},
      {"7", "nil"},
  };
  for (const auto& c : cases) EXPECT_EQ(Types(std::string("(hopenblk ") + c.arguments + ")"), c.types) << c.arguments;
}

TEST_F(SideDatabaseTest, FlmodlayerRenamesALayerAndDefinesTheFileAsABlock) {
  // Found in the program folder, which is on the search path.
  std::ofstream(folder_ + "/plan.dwg", std::ios::binary) << SmallDrawing();
  Eval("(setvar \"CMDECHO\" 1)");
  EXPECT_EQ(Eval("(flmodlayer \"plan.dwg\" \"wall\" \"NEW-WALL\")"), "T");
  EXPECT_EQ(Types("(hopenblk \"PLAN\" \"NEW-WALL\")"), "(\"LINE\" \"CIRCLE\" \"POLYLINE\")");
  EXPECT_EQ(Types("(hopenblk \"PLAN\")"), "(\"LINE\" \"CIRCLE\" \"TEXT\" \"POLYLINE\" \"INSERT\")");
  // The layers and the block the entities use came along; the drawing's own "0" stayed.
  EXPECT_EQ(Eval("(cdr (assoc 62 (tblsearch \"LAYER\" \"NEW-WALL\")))"), "1");
  EXPECT_EQ(Eval("(cdr (assoc 62 (tblsearch \"LAYER\" \"AXIS\")))"), "5");
  EXPECT_EQ(Types("(hopenblk \"DOOR\")"), "(\"LINE\" \"ARC\" \"TEXT\")");
  EXPECT_EQ(Eval("(list (getvar \"CMDECHO\") (getvar \"NOMUTT\"))"), "(1 0)");

  // "0" never changes its name; the file is still defined anew.
  EXPECT_EQ(Eval("(flmodlayer \"plan.dwg\" \"0\" \"ZERO\")"), "T");
  EXPECT_EQ(Eval("(tblsearch \"LAYER\" \"ZERO\")"), "nil");
  EXPECT_EQ(Types("(hopenblk \"PLAN\" \"WALL\")"), "(\"LINE\" \"CIRCLE\" \"POLYLINE\")");
  EXPECT_EQ(Output(), "");
}

TEST_F(SideDatabaseTest, FlmodlayerShowsTheHostStatusWhenTheRenameIsRefused) {
  Eval("(setvar \"CMDECHO\" 1)");
  EXPECT_EQ(Eval("(flmodlayer " + Q(plan_) + " \"WALL\" \"axis\")"), "nil");
  EXPECT_EQ(Eval("(host-recorded \"boxes\")"), "((\"\" \"eDuplicateRecordName\" 0 1))");
  EXPECT_EQ(Eval("(list (getvar \"CMDECHO\") (getvar \"NOMUTT\"))"), "(1 0)");
  EXPECT_EQ(Eval("(tblsearch \"BLOCK\" \"PLAN\")"), "nil");

  // Not found on the search path: nothing is touched.
  Eval("(setvar \"NOMUTT\" 1)");
  EXPECT_EQ(Eval("(flmodlayer \"nowhere.dwg\" \"WALL\" \"X\")"), "nil");
  EXPECT_EQ(Eval("(list (getvar \"CMDECHO\") (getvar \"NOMUTT\") (host-recorded \"boxes\"))"), "(1 1 nil)");
  for (const char* bad : {"(flmodlayer)", "(flmodlayer \"plan.dwg\" \"WALL\")", "(flmodlayer \"plan.dwg\" 1 \"X\")"})
    EXPECT_EQ(Eval(bad), "nil") << bad;
}

// An empty file, or one that ends before its first section, holds no drawing,
// nor does one cut short before its end of file (after a section, or inside one),
// as a file still being written is; a FIFO is no drawing file, and nobody writes
// this one. None is read, waited on, defined as a block or replaced.
TEST_F(SideDatabaseTest, AFileThatHoldsNoDrawingIsReadByNone) {
  const UnwrittenFifo fifo(work_ + "/pipe.dwg");
  ASSERT_TRUE(fifo.made());
  const std::string empty = Write("empty.dwg", ""), ended = Write("ended.dwg", "0\nEOF\n");
  std::vector<std::string> files = {empty, ended, fifo.path()}, cuts;
  const std::string whole = SmallDrawing();
  for (std::size_t at = whole.find("0\nENDSEC\n"); at != std::string::npos; at = whole.find("0\nENDSEC\n", at + 1))
    cuts.push_back(whole.substr(0, at + 9));
  cuts.push_back(whole.substr(0, whole.find("0\nINSERT\n")));
  for (std::size_t i = 0; i < cuts.size(); ++i) files.push_back(Write("cut" + std::to_string(i) + ".dwg", cuts[i]));
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const std::string block = fs::path(file).stem().string();
    EXPECT_EQ(Eval("(hopendwg " + Q(file) + ")"), "nil");
    EXPECT_EQ(Eval("(blkvcvt " + Q(file) + ")"), "nil");
    EXPECT_EQ(Eval("(flmodlayer " + Q(file) + " \"WALL\" \"X\")"), "nil");
    EXPECT_EQ(Eval("(tblsearch \"BLOCK\" " + Q(block) + ")"), "nil");
    Eval("(host-recorded \"boxes\")");
  }
  EXPECT_FALSE(fifo.readerWaited());
  EXPECT_EQ(ReadAll(empty), "");
  EXPECT_EQ(ReadAll(ended), "0\nEOF\n");
  for (std::size_t i = 0; i < cuts.size(); ++i) EXPECT_EQ(ReadAll(files[3 + i]), cuts[i]);
  EXPECT_EQ(cuts.size(), 5u);
  EXPECT_TRUE(fs::is_fifo(fifo.path()));
  EXPECT_EQ(FilesIn(work_), 4u + cuts.size());

  // A file of only an ENTITIES section and its end of file is a drawing.
  const std::string entities = whole.substr(whole.find("0\nSECTION\n2\nENTITIES\n"));
  EXPECT_EQ(Types("(hopendwg " + Q(Write("entities.dwg", entities)) + ")"),
            "(\"LINE\" \"CIRCLE\" \"TEXT\" \"POLYLINE\" \"INSERT\")");
}

// Handles in the top half of the range, named by extended data and by a pointer
// group, name the same objects after a save by the host and, from the second
// generation on, after blkvcvt: a line's extended data names lines B and A, a
// leader's annotation B.
TEST_F(SideDatabaseTest, HandlesInTheTopHalfNameTheSameObjectsAfterASave) {
  const std::string lines =
      Dxf({"0 LINE", "5 8000000000000001", "8 A", "10 0", "20 0", "30 0", "11 1", "21 0", "31 0",
           "0 LINE", "5 FFFFFFFFFFFFFFFF", "8 B", "10 0", "20 1", "30 0", "11 1", "21 1", "31 0",
           "0 LINE", "5 8000000000000002", "8 LINKS", "10 0", "20 2", "30 0", "11 1", "21 2", "31 0", "1001 APP",
           "1005 FFFFFFFFFFFFFFFF", "1005 8000000000000001"});
  // A leader's annotation, which the 2000 layout points at.
  const std::string leader =
      Dxf({"0 LEADER", "5 8000000000000003", "100 AcDbEntity", "8 NOTE", "100 AcDbLeader", "76 2", "10 0", "20 0",
           "30 0", "10 1", "20 1", "30 0", "340 FFFFFFFFFFFFFFFF"});
  // The layers of the objects the pointers (340, 1005) among the groups name.
  const std::string layersNamed =
      "(defun named (groups) (setq out nil) (foreach g groups (if (member (car g) '(340 1005)) (setq out (cons "
      "(cdr (assoc 8 (entget (if (eq (type (cdr g)) 'STR) (handent (cdr g)) (cdr g))))) out)))) (reverse out))";
  const std::string links = "(named (cdr (cadr (assoc -3 (entget (handent \"8000000000000002\") '(\"APP\"))))))";
  const std::string annotation = "(named (entget (handent \"8000000000000003\")))";
  const struct {
    const char* version;
    std::string more;  // entities of that layout
  } drawings[] = {{"AC1009", ""}, {"AC1015", leader}};
  for (const auto& drawing : drawings) {
    SCOPED_TRACE(drawing.version);
    const std::string text =
        Dxf({"0 SECTION", "2 HEADER", "9 $ACADVER", std::string("1 ") + drawing.version, "9 $HANDSEED",
             "5 8000000000000004", "0 ENDSEC", "0 SECTION", "2 TABLES", "0 TABLE", "2 APPID", "70 1", "0 APPID",
             "5 12", "2 APP", "70 0", "0 ENDTAB", "0 ENDSEC", "0 SECTION", "2 ENTITIES"}) +
        lines + drawing.more + Dxf({"0 ENDSEC", "0 EOF"});
    const std::string original = Write("top.dxf", text);
    std::vector<std::string> files = {original, work_ + "/saved.dxf"};
    ASSERT_TRUE(HostLoadDrawing(curDoc(), original));
    EXPECT_EQ(Eval("(host-save-drawing " + Q(files.back()) + ")"), "T");
#if HOST_GEN > 15
    files.push_back(Write("converted.dxf", text));
    EXPECT_EQ(Eval("(blkvcvt " + Q(files.back()) + ")"), "T");
#endif
    for (const std::string& file : files) {
      SCOPED_TRACE(file);
      ASSERT_TRUE(HostLoadDrawing(curDoc(), file));
      Eval(layersNamed);
      EXPECT_EQ(Eval(links), "(\"B\" \"A\")");
      if (!drawing.more.empty()) {
        EXPECT_EQ(Eval(annotation), "(\"B\")");
      }
    }
  }
}

#if HOST_GEN > 15
TEST_F(SideDatabaseTest, BlkvcvtSavesTheFileInPlaceAsAC1015) {
  EXPECT_EQ(Eval("(blkvcvt " + Q(plan_) + ")"), "T");
  const std::string saved = ReadAll(plan_);
  EXPECT_NE(saved.find("$ACADVER\r\n  1\r\nAC1015\r\n"), std::string::npos);
  // Laid out as the format is; an independent reader checks the whole file
  // (drawing_saves_ezdxf_* tests).
  for (const char* part : {"\r\nBLOCK_RECORD\r\n", "\r\nAcDbEntity\r\n", "\r\nAcDbLine\r\n", "\r\nOBJECTS\r\n"})
    EXPECT_NE(saved.find(part), std::string::npos) << part;
  EXPECT_EQ(FilesIn(work_), 1u);
  EXPECT_EQ(Types("(hopendwg " + Q(plan_) + ")"), "(\"LINE\" \"CIRCLE\" \"TEXT\" \"POLYLINE\" \"INSERT\")");

  // A name without an extension, in a folder whose name has a dot.
  fs::create_directories(work_ + "/b.c");
  const std::string bare = Write("b.c/plan", SmallDrawing());
  EXPECT_EQ(Eval("(blkvcvt " + Q(bare) + ")"), "T");
  EXPECT_NE(ReadAll(bare).find("AC1015"), std::string::npos);
  EXPECT_EQ(FilesIn(work_ + "/b.c"), 1u);
  EXPECT_EQ(FilesIn(work_), 2u);

  // Characters of a UTF-8 drawing the 8-bit layout's code page lacks are written
  // as escapes, private-use ones too; bytes that are no UTF-8 stay as they are.
  const std::string unicode =
      Write("unicode.dxf", Dxf({"0 SECTION", "2 HEADER", "9 $ACADVER", "1 AC1021", "9 $DWGCODEPAGE", "3 ANSI_1252",
                                "0 ENDSEC", "0 SECTION", "2 ENTITIES", "0 TEXT", "8 0", "10 0", "20 0", "30 0", "40 1",
                                "1 a\xEF\x9C\x80"
                                "b\xEF\x9F\xBF\xC3\x84\xE4\xB8\xAD\xFF",
                                "0 ENDSEC", "0 EOF"}));
  EXPECT_EQ(Eval("(blkvcvt " + Q(unicode) + ")"), "T");
  EXPECT_NE(ReadAll(unicode).find("\r\na\\U+F700b\\U+F7FF\xC4\\U+4E2D\xFF\r\n"), std::string::npos);
}

TEST_F(SideDatabaseTest, AFailedBlkvcvtLeavesTheFileAsItWas) {
  const std::string original = ReadAll(plan_);
  // The module's file beside, the host's save into it, and the module's replace step.
  for (const char* step : {"create-temp", "write", "flush", "close", "rename", "replace"}) {
    ::setenv("ATOMIC_FILE_FAULT", step, 1);
    EXPECT_EQ(Eval("(blkvcvt " + Q(plan_) + ")"), "nil") << step;
    ::unsetenv("ATOMIC_FILE_FAULT");
    EXPECT_EQ(ReadAll(plan_), original) << step;
    EXPECT_EQ(FilesIn(work_), 1u) << "a temporary file was left, step " << step;
  }
  EXPECT_EQ(Eval("(blkvcvt " + Q(work_ + "/missing.dxf") + ")"), "nil");
  EXPECT_EQ(FilesIn(work_), 1u);
  EXPECT_EQ(Output(), "");
  EXPECT_EQ(Eval("(blkvcvt 1)"), "nil");
  EXPECT_EQ(Output(), "\n*** 参数不正确!");
}

// A drawing of AC1027 on keeps its solids' ACIS data in binary form apart; the
// 2000 layout holds it as text in each entity (compared record by record in
// drawing_saves_ezdxf_ac1032_solids). A drawing holding what the 2000 layout has
// no place for, here ACIS data that names no entity, is not converted.
TEST_F(SideDatabaseTest, BlkvcvtKeepsTheSolidsOfALaterDrawingOrConvertsNothing) {
  const std::string solids =
      ReadAll(std::string(VOK_SOURCE_DIR) + "/tests/vok/side_databases/drawings/ac1032_solids.dxf");
  ASSERT_NE(solids.find("ACDSDATA"), std::string::npos);
  const std::string later = Write("solids.dxf", solids);
  EXPECT_EQ(Eval("(blkvcvt " + Q(later) + ")"), "T");
  const std::string saved = ReadAll(later);
  EXPECT_NE(saved.find("$ACADVER\r\n  1\r\nAC1015\r\n"), std::string::npos);
  EXPECT_EQ(saved.find("ACDSDATA"), std::string::npos);
  EXPECT_NE(saved.find("\r\nAcDbModelerGeometry\r\n  1\r\n"), std::string::npos);

  std::string stray = solids;
  stray.replace(stray.find("320\n2F\n"), 8, "320\nFFFF\n");
  const std::string unconverted = Write("stray.dxf", stray);
  EXPECT_EQ(Eval("(blkvcvt " + Q(unconverted) + ")"), "nil");
  EXPECT_EQ(ReadAll(unconverted), stray);
  EXPECT_EQ(FilesIn(work_), 3u) << "a temporary file was left";
}
#else
TEST_F(SideDatabaseTest, BlkvcvtConvertsNothingInTheFirstGeneration) {
  const std::string original = ReadAll(plan_);
  EXPECT_EQ(Eval("(blkvcvt " + Q(plan_) + ")"), "nil");
  EXPECT_EQ(Eval("(blkvcvt 1)"), "nil");
  EXPECT_EQ(ReadAll(plan_), original);
  EXPECT_EQ(Output(), "");
}
#endif

}  // namespace
