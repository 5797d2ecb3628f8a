// The host's LISP functions over the drawing, called from LISP.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "tests/platform/host/database/drawing_host.h"
#include "tests/support/unwritten_fifo.h"

namespace {

using DrawingLisp = DrawingTest;

TEST_F(DrawingLisp, EntityFunctions) {
  EXPECT_EQ(Eval("(entlast)"), "nil");
  EXPECT_EQ(Eval("(car (entmake '((0 . \"LINE\") (8 . \"L1\") (10 1.0 2.0 0.0) (11 4.0 6.0 0.0))))"), "(0 . \"LINE\")");
  EXPECT_EQ(Eval("(setq e (entlast)) (eq (type e) 'ENAME)"), "T");
  EXPECT_EQ(Eval("(cdr (assoc 8 (entget e)))"), "\"L1\"");
  EXPECT_EQ(Eval("(cdr (assoc 11 (entget e)))"), "(4.0 6.0 0.0)");
  EXPECT_EQ(Eval("(equal (handent (cdr (assoc 5 (entget e)))) e)"), "T");
  EXPECT_EQ(Eval("(equal (entnext) e)"), "T");
  EXPECT_EQ(Eval("(entnext e)"), "nil");
  EXPECT_EQ(Eval("(entmod (list (cons -1 e) '(8 . \"L2\"))) (cdr (assoc 8 (entget e)))"), "\"L2\"");
  EXPECT_EQ(Eval("(entmod (list (cons -1 e) '(62 . \"red\")))"), "nil");
  EXPECT_EQ(Eval("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0)))"), "nil");
  EXPECT_EQ(Eval("(equal (entdel e) e)"), "T");
  EXPECT_EQ(Eval("(list (entlast) (entget e))"), "(nil nil)");
  EXPECT_EQ(Eval("(equal (entdel e) (entlast))"), "T");
}

TEST_F(DrawingLisp, ExtendedDataTravelsNested) {
  EXPECT_EQ(Eval("(regapp \"APP1\")"), "\"APP1\"");
  EXPECT_EQ(Eval("(regapp \"APP1\")"), "nil");
  Eval("(entmake '((0 . \"POINT\") (10 1.0 1.0 0.0) (-3 (\"APP1\" (1000 . \"s\") (1070 . 3) (1010 1.0 2.0 3.0)))))");
  EXPECT_EQ(Eval("(assoc -3 (entget (entlast) '(\"APP1\")))"),
            "(-3 (\"APP1\" (1000 . \"s\") (1070 . 3) (1010 1.0 2.0 3.0)))");
  EXPECT_EQ(Eval("(assoc -3 (entget (entlast)))"), "nil");
  EXPECT_EQ(Eval("(entmake '((0 . \"POINT\") (10 1.0 1.0 0.0) (-3 (\"NOAPP\" (1000 . \"s\")))))"), "nil");
}

TEST_F(DrawingLisp, SelectionSetFunctions) {
  Eval("(entmake '((0 . \"LINE\") (8 . \"A\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))"
       "(entmake '((0 . \"CIRCLE\") (8 . \"B\") (10 5.0 5.0 0.0) (40 . 1.0)))");
  EXPECT_EQ(Eval("(sslength (ssget \"X\"))"), "2");
  EXPECT_EQ(Eval("(setq s (ssget \"X\" '((0 . \"CIRCLE\")))) (cdr (assoc 0 (entget (ssname s 0))))"), "\"CIRCLE\"");
  EXPECT_EQ(Eval("(ssget \"X\" '((8 . \"Z*\")))"), "nil");
  EXPECT_EQ(Eval("(sslength (ssget \"X\" '((-4 . \"<OR\") (8 . \"A\") (8 . \"B\") (-4 . \"OR>\"))))"), "2");
  EXPECT_EQ(Eval("(sslength (ssget \"W\" '(-1 -1) '(2 2)))"), "1");
  EXPECT_EQ(Eval("(sslength (ssget \"C\" '(-1 -1) '(4.5 4.5)))"), "2");
  EXPECT_EQ(Eval("(setq n (ssadd)) (sslength n)"), "0");
  EXPECT_EQ(Eval("(ssadd (entlast) n) (ssadd (entnext) n) (sslength n)"), "2");
  EXPECT_EQ(Eval("(ssdel (entlast) n) (list (sslength n) (ssname n 1))"), "(1 nil)");
  EXPECT_EQ(Eval("(ssdel (entlast) n)"), "nil");
}

TEST_F(DrawingLisp, TableFunctions) {
  Eval("(command \".layer\" \"m\" \"墙线\" \"\")");
  EXPECT_EQ(Eval("(cdr (assoc 2 (tblsearch \"LAYER\" \"墙线\")))"), "\"墙线\"");
  EXPECT_EQ(Eval("(tblsearch \"LAYER\" \"none\")"), "nil");
  EXPECT_EQ(Eval("(cdr (assoc 2 (tblnext \"LAYER\" T)))"), "\"0\"");
  EXPECT_EQ(Eval("(cdr (assoc 2 (tblnext \"LAYER\")))"), "\"墙线\"");
  EXPECT_EQ(Eval("(tblnext \"LAYER\")"), "nil");
}

TEST_F(DrawingLisp, TransConvertsPointsAndDisplacements) {
  Eval("(host-set-ucs '(10.0 20.0 5.0) '(0.0 1.0 0.0) '(-1.0 0.0 0.0))");
  EXPECT_EQ(Eval("(trans '(1.0 2.0 3.0) 1 0)"), "(8.0 21.0 8.0)");
  EXPECT_EQ(Eval("(trans '(1.0 2.0 3.0) 1 0 T)"), "(-2.0 1.0 3.0)");
  EXPECT_EQ(Eval("(trans '(1.0 2.0 3.0) '(0.0 0.0 -1.0) 0)"), "(-1.0 2.0 -3.0)");
  EXPECT_EQ(Eval("(trans '(1.0 2.0) 0 9)"), "nil");
}

TEST_F(DrawingLisp, SavedDrawingReloads) {
  Eval("(entmake '((0 . \"LINE\") (8 . \"门\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))");
  std::string path = folder_ + "/saved.dxf";
  EXPECT_EQ(Eval("(host-save-drawing \"" + path + "\")"), "T");
  ASSERT_TRUE(HostLoadDrawing(curDoc(), path));
  EXPECT_EQ(Eval("(cdr (assoc 8 (entget (entlast))))"), "\"门\"");
}

// Characters the drawing's code page lacks: handed to 8-bit code as escapes, so
// entget then entmod keeps them, and saved as escapes that read back.
TEST_F(DrawingLisp, CharactersTheCodePageLacksSurviveEntmodAndSave) {
  const std::string path = folder_ + "/western.dxf";
  std::ofstream(path) << "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1009\n9\n$DWGCODEPAGE\n3\nANSI_1252\n"
                         "0\nENDSEC\n0\nEOF\n";
  ASSERT_TRUE(HostLoadDrawing(curDoc(), path));
  Eval("(command \".layer\" \"m\" \"墙线\" \"\")");
  Eval("(entmake '((0 . \"TEXT\") (8 . \"墙线\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"Ø α\")))");
  EXPECT_EQ(Eval("(entmod (entget (entlast))) (cdr (assoc 1 (entget (entlast))))"), "\"Ø α\"");
  EXPECT_EQ(Eval("(host-save-drawing \"" + path + "\")"), "T");
  std::ifstream in(path, std::ios::binary);
  const std::string saved((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_NE(saved.find("\r\n\\U+5899\\U+7EBF\r\n"), std::string::npos);
  EXPECT_NE(saved.find("\r\n\xD8 \\U+03B1\r\n"), std::string::npos);
  ASSERT_TRUE(HostLoadDrawing(curDoc(), path));
  EXPECT_EQ(Eval("(cdr (assoc 1 (entget (entlast))))"), "\"Ø α\"");
  EXPECT_EQ(Eval("(cdr (assoc 2 (tblsearch \"LAYER\" \"墙线\")))"), "\"墙线\"");
}

std::string FileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Bytes a drawing keeps that its code page cannot read (a layer name cut inside a
// double-byte character, as old tools leave them; bytes of a UTF-8 file that are
// no UTF-8) reach LISP as characters of their own: an unchanged entmod of every
// entity changes nothing, neither the layers nor the saved file, nor an angle,
// which LISP sees in radians. ASCII_R12.dxf names no code page, and a layer's name
// ends in a lone lead byte of 936.
TEST_F(DrawingLisp, AnUnchangedEntmodKeepsBytesTheCodePageCannotRead) {
  struct Case {
    const char* header;
    std::string layer, text;
  };
  const Case cases[] = {
      {"9\n$DWGCODEPAGE\n3\nANSI_936\n", "\xC7\xBD\xCF\xDF\xC7", "\xC7\xBD\xCF\xDF\xC7 end"},
      {"9\n$ACADVER\n1\nAC1021\n", "caf\xE9 \xFF\xFE end", "caf\xE9 \xFF\xFE end"},
      {"9\n$ACADVER\n1\nAC1021\n", "\xEF\x9F\x87", "\xE4\xB8\xAD\xEF\x9F\x87"},
      // Texts in the caret form, spelled as another writer spells them.
      {"", "L^ A", "x^y x^ y a\tb \\S+0.10^-0.20; end^"},
      {"", "U", "\\U+F70A \\U+F700 end"},
      // A NUL, which cuts a text as LISP sees it; escapes 8-bit programs see as
      // kept bytes.
      {"", "N^@x", "a^@b"},
      {"", "K", "\\U+F7FF \\U+F780x end"},
      // Escapes as other writers spell them: in lower case, of characters the
      // code page has, of one 1258 writes decomposed.
      {"9\n$DWGCODEPAGE\n3\nANSI_1252\n", "\\U+00c4", "\\U+00c4 \\U+00C4 \\U+00e9\\U+4e2d\\U+4E2D"},
      {"9\n$DWGCODEPAGE\n3\nANSI_1258\n", "\\U+1EA0", "\\U+1EA0 \\U+1ea1 \\U+00C0"},
  };
  std::vector<std::string> drawings;
  for (const Case& c : cases) {
    drawings.push_back("0\nSECTION\n2\nHEADER\n" + std::string(c.header) +
                       "0\nENDSEC\n0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n"
                       "0\nLAYER\n2\n0\n70\n0\n62\n7\n6\nCONTINUOUS\n0\nLAYER\n2\n" +
                       c.layer + "\n70\n0\n62\n1\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" +
                       "0\nLINE\n8\n" + c.layer + "\n10\n0.0\n20\n0.0\n30\n0.0\n11\n1.0\n21\n0.0\n31\n0.0\n" +
                       "0\nTEXT\n8\n" + c.layer + "\n10\n0.0\n20\n0.0\n30\n0.0\n40\n1.0\n1\n" + c.text +
                       "\n50\n30.0\n0\nARC\n8\n" + c.layer +
                       "\n10\n0.0\n20\n0.0\n30\n0.0\n40\n1.0\n50\n102.235092597867\n51\n30.0"
                       "\n0\nENDSEC\n0\nEOF\n");
  }
  // Entities naming their layer otherwise than its record spells it.
  drawings.push_back(
      "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nWALL\n70\n0\n62\n1\n6\nCONTINUOUS\n"
      "0\nLAYER\n2\nx^y\n70\n0\n62\n2\n6\nCONTINUOUS\n0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n"
      "0\nLINE\n8\nwall\n10\n0.0\n20\n0.0\n30\n0.0\n11\n1.0\n21\n0.0\n31\n0.0\n"
      "0\nLINE\n8\nX^ Y\n10\n0.0\n20\n0.0\n30\n0.0\n11\n1.0\n21\n0.0\n31\n0.0\n0\nENDSEC\n0\nEOF\n");
  drawings.push_back(FileBytes(std::string(VOK_TESTDATA) + "/dxf/ASCII_R12.dxf"));
  ASSERT_NE(drawings.back().find("\xC4\xDC\xD6"), std::string::npos);
  const std::string path = folder_ + "/kept.dxf", saved = folder_ + "/saved.dxf";
  const std::string layers = "(setq n 0 r (tblnext \"LAYER\" T)) (while r (setq n (1+ n) r (tblnext \"LAYER\"))) n";
  for (std::size_t i = 0; i < drawings.size(); ++i) {
    SCOPED_TRACE(i);
    std::ofstream(path, std::ios::binary) << drawings[i];
    ASSERT_TRUE(HostLoadDrawing(curDoc(), path));
    ASSERT_EQ(Eval("(host-save-drawing \"" + path + "\")"), "T");
    const std::string before = FileBytes(path);
    if (i < std::size(cases)) {
      EXPECT_NE(before.find("\r\n" + cases[i].text + "\r\n"), std::string::npos);
      EXPECT_NE(before.find("\r\n 50\r\n102.235092597867\r\n 51\r\n30.0\r\n"), std::string::npos);
    }
    const std::string layerCount = Eval(layers);
    EXPECT_EQ(Eval("(setq e (entnext)) (while e (entmod (entget e)) (setq e (entnext e)))"), "nil");
    EXPECT_EQ(Eval(layers), layerCount);
    EXPECT_EQ(Eval("(host-save-drawing \"" + saved + "\")"), "T");
    EXPECT_EQ(FileBytes(saved), before);
  }
}

// Texts reach LISP as the texts their caret form stands for. One handed back
// unchanged keeps how its file spelled it; one a program makes or changes is
// written in the full caret form, but for the name of a record, which is written
// as the record spells it.
TEST_F(DrawingLisp, CaretTextsReachLispAsTheirText) {
  const std::string path = folder_ + "/carets.dxf", saved = folder_ + "/saved.dxf";
  std::ofstream(path, std::ios::binary)
      << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nAPPID\n0\nAPPID\n2\nAPP\n70\n0\n0\nENDTAB\n"
         "0\nTABLE\n2\nLTYPE\n0\nLTYPE\n2\nd^e\n70\n0\n3\n\n72\n65\n73\n0\n40\n0.0\n0\nENDTAB\n"
         "0\nTABLE\n2\nLAYER\n0\nLAYER\n2\nx^y\n70\n0\n62\n1\n6\nd^e\n0\nENDTAB\n0\nENDSEC\n"
         "0\nSECTION\n2\nENTITIES\n0\nTEXT\n8\n0\n10\n0.0\n20\n0.0\n30\n0.0\n40\n1.0\n1\nx^ y^z\n"
         "1001\nAPP\n1000\nq^ r^s\n0\nENDSEC\n0\nEOF\n";
  ASSERT_TRUE(HostLoadDrawing(curDoc(), path));
  EXPECT_EQ(Eval("(setq d (entget (entlast) '(\"APP\"))) (list (cdr (assoc 1 d)) (cadr (assoc -3 d)))"),
            "(\"x^y^z\" (\"APP\" (1000 . \"q^r^s\")))");
  EXPECT_EQ(Eval("(entmod d) (host-save-drawing \"" + saved + "\")"), "T");
  std::string bytes = FileBytes(saved);
  EXPECT_NE(bytes.find("\r\nx^ y^z\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\nq^ r^s\r\n"), std::string::npos);
  Eval("(entmod (subst '(1 . \"x^y^z!\") (assoc 1 d) d))");
  Eval("(entmake '((0 . \"TEXT\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"a^b\\\\U+F70A\") (-3 (\"APP\" (1000 . \"end^\")))))");
  EXPECT_EQ(Eval("(host-save-drawing \"" + saved + "\")"), "T");
  bytes = FileBytes(saved);
  EXPECT_NE(bytes.find("\r\nx^ y^ z!\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\nq^ r^s\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\na^ b\\U+F70A\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("\r\nend^ \r\n"), std::string::npos);

  Eval("(setq layer (cdr (assoc 2 (tblsearch \"LAYER\" \"x^y\"))) ltype (cdr (assoc 6 (tblsearch \"LAYER\" layer))))");
  EXPECT_EQ(Eval("(list layer ltype)"), "(\"x^y\" \"d^e\")");
  Eval("(entmake (list '(0 . \"LINE\") (cons 8 layer) (cons 6 ltype) '(10 0.0 0.0 0.0) '(11 1.0 0.0 0.0)))");
  Eval("(setvar \"CLAYER\" layer) (command \"line\" '(0 0) '(2 0) \"\")");
  Eval("(entmake '((0 . \"CIRCLE\") (8 . \"X^Y\") (10 0.0 0.0 0.0) (40 . 1.0)))");
  EXPECT_EQ(Eval("(host-save-drawing \"" + saved + "\")"), "T");
  bytes = FileBytes(saved);
  for (const char* line : {"\r\nLINE\r\n", "\r\nCIRCLE\r\n"}) EXPECT_NE(bytes.find(line), std::string::npos) << line;
  EXPECT_EQ(bytes.find("\r\nx^ y\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("\r\nd^ e\r\n"), std::string::npos);
  EXPECT_EQ(bytes.find("\r\nX^ Y\r\n"), std::string::npos);
  EXPECT_EQ(Eval("(cdr (assoc 8 (entget (entlast))))"), "\"x^y\"");
}

// A drawing the host cannot read opens nothing, with a message naming it, so no
// later save can put an empty drawing in the file's place. A file that holds no
// drawing at all is such a file too, and so is one cut short before its end of
// file, after a section or inside one.
TEST_F(DrawingLisp, AnUnreadableDrawingOpensNothing) {
  const std::string path = folder_ + "/damaged.dxf";
  const std::string line = "0\nSECTION\n2\nENTITIES\n0\nLINE\n10\n0.0\n20\n0.0\n11\n1.0\n21\n0.0\n";
  for (const std::string& bytes :
       {std::string("0\nSECTION\n2\nENTITIES\n0\nLINE\n10\nnot a number\n0\nENDSEC\n0\nEOF\n"), std::string(""),
        std::string("0\nEOF\n"), line + "0\nENDSEC\n", line, "0\nSECTION\n2\nHEADER\n0\nENDSEC\n" + line}) {
    SCOPED_TRACE(bytes);
    std::ofstream(path, std::ios::binary) << bytes;
    Output();
    EXPECT_EQ(Eval("(host-open-drawing \"" + path + "\")"), "nil");
    EXPECT_NE(Output().find("无法读取图形文件 " + path + ": "), std::string::npos);
    EXPECT_EQ(Eval("(list (host-drawing-count) (getvar \"DWGNAME\"))"), "(1 \"Drawing1.dwg\")");
    EXPECT_EQ(FileBytes(path), bytes);
  }
  EXPECT_EQ(Eval("(host-open-drawing \"" + folder_ + "/missing.dxf\")"), "nil");
  EXPECT_EQ(Eval("(host-drawing-count)"), "1");
  std::ofstream(path, std::ios::binary) << line + "0\nENDSEC\n";
  Eval("(host-open-drawing \"" + path + "\")");
  EXPECT_NE(Output().find("无法读取图形文件 " + path + ": no end of file"), std::string::npos);
  // Only the entities, with the end of file, are a drawing.
  std::ofstream(path, std::ios::binary) << line + "0\nENDSEC\n0\nEOF\n";
  EXPECT_EQ(Eval("(host-open-drawing \"" + path + "\")"), "T");
  EXPECT_EQ(Eval("(cdr (assoc 0 (entget (entlast))))"), "\"LINE\"");
}

// A drawing is a regular file: a FIFO that nobody writes is refused at once
// rather than waited on, and stays a FIFO.
TEST_F(DrawingLisp, AFifoOpensNothingAndIsNotWaitedOn) {
  const UnwrittenFifo fifo(folder_ + "/pipe.dxf");
  ASSERT_TRUE(fifo.made());
  Output();
  EXPECT_EQ(Eval("(host-open-drawing \"" + fifo.path() + "\")"), "nil");
  EXPECT_FALSE(fifo.readerWaited());
  EXPECT_NE(Output().find("无法读取图形文件 " + fifo.path() + ": "), std::string::npos);
  EXPECT_EQ(Eval("(host-drawing-count)"), "1");
  struct stat st{};
  EXPECT_TRUE(::stat(fifo.path().c_str(), &st) == 0 && S_ISFIFO(st.st_mode));
}

// A save into a FIFO whose reader leaves early, or never reads, fails in a
// bounded time, and the host keeps running with its drawing.
TEST_F(DrawingLisp, ASaveIntoAPipeWhoseReaderStopsFails) {
  const std::string fifo = folder_ + "/pipe.dxf";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0666), 0);
  // A drawing of more bytes than the pipe holds.
  Eval("(repeat 2000 (entmake '((0 . \"LINE\") (8 . \"墙线\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0))))");
  for (const bool readsSome : {true, false}) {
    SCOPED_TRACE(readsSome ? "reader leaves" : "reader never reads");
    const int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    std::thread leaving([reader, readsSome] {
      char byte = 0;
      for (int wait = 0; readsSome && wait < 10000 && ::read(reader, &byte, 1) != 1; ++wait) ::usleep(1000);
      if (readsSome) ::close(reader);
    });
    const auto start = std::chrono::steady_clock::now();
    EXPECT_EQ(Eval("(host-save-drawing \"" + fifo + "\")"), "nil");
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));
    leaving.join();
    if (!readsSome) ::close(reader);
    EXPECT_EQ(Eval("(list (host-drawing-count) (cdr (assoc 8 (entget (entlast)))))"), "(1 \"墙线\")");
  }
}

}  // namespace
