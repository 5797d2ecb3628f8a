/*
 * Sets up a host for the font-settings tests. SetUp writes SHX fonts of chosen kinds and sizes
 * into the test folder and its "extra" and "later" subfolders. It copies TrueType files into
 * "fonts" and pins the family names they report, then makes the test folder current and loads the
 * modules. Act queues scripted dialog actions that a later Eval consumes, Dialogs drains the
 * record of shown dialogs, and Entry and SetEntry reach configuration values under "AppData/VOK/".
 * TearDown restores the folder that SetUp saved, so it relies on SetUp having run.
 */
#include "tests/fontset/fontset_fixture.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/host/config.h"
#include "platform/host/desktop/desktop_control.h"
#include "platform/host/desktop/dialog.h"
#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/modules/linker.h"
#include "platform/host/output.h"
#include "tests/common/shx/shx_fixtures.h"
#include "tests/support/font_files.h"

namespace fs = std::filesystem;

// The choice is made at compile time from HOST_GEN; any generation other than 15, 16 or 17 gets
// the "Letterbay2k10.arx" name.
const char* FontModuleName() {
#if HOST_GEN == 15
  return "Letterbay2k.arx";
#elif HOST_GEN == 16
  return "Letterbay2k4.arx";
#elif HOST_GEN == 17
  return "Letterbay2k7.arx";
#else
  return "Letterbay2k10.arx";
#endif
}

namespace {

// Every printable code draws one stroke along the base line over its whole advance,
// so a text's strokes show where its glyphs sit.
shx_fixture::Bytes Western() {
  std::vector<shx_fixture::Glyph> glyphs;
  for (std::uint16_t code = 32; code < 127; ++code) glyphs.push_back({code, {1, 0xA0, 0}});
  return shx_fixture::Unifont(10, glyphs);
}

// Pads with zero bytes only when the font is shorter than atLeast, so Big(100001) is exactly
// 100001 bytes unless the two-glyph font is already longer.
shx_fixture::Bytes Big(std::size_t atLeast) {
  shx_fixture::Bytes font = shx_fixture::BigFont(10, {{0xC8ED, {1, 0xA0, 0}}, {0xBCFE, {1, 0xA0, 0}}});
  if (font.size() < atLeast) font.resize(atLeast, 0);
  return font;
}

}  // namespace

void FontSetTest::SetUp() {
  HostTest::SetUp();
  const fs::path folder(folder_);
  using font_files::WriteBytes;
  // GBCBIG.SHX is padded one byte past small.shx below, so the two straddle whatever size the
  // module uses to tell a big font by its size.
  WriteBytes(folder / "GBCBIG.SHX", Big(100001));
  WriteBytes(folder / "gbenor.shx", Western());
  WriteBytes(folder / "romans.shx", Western());
  // The program folder's ltypeshp.shx is the real test-data file, while the one in "extra" is a
  // plain western font, so the same name carries different content per folder.
  WriteBytes(folder / "ltypeshp.shx", font_files::ReadBytes(fs::path(VOK_TESTDATA) / "shx/ltypeshp.shx"));
  WriteBytes(folder / "small.shx", Big(100000));  // a big font by its content, small by its size
  // A directory whose name ends in .shx, so a scan by extension meets a folder rather than a file.
  fs::create_directories(folder / "extra" / "sub.shx");
  WriteBytes(folder / "extra" / "hztxt.shx", Big(200000));
  // An upper-case duplicate of romans.shx, placed in another folder.
  WriteBytes(folder / "extra" / "ROMANS.SHX", Western());
  WriteBytes(folder / "extra" / "ltypeshp.shx", Western());
  fs::create_directories(folder / "later");
  WriteBytes(folder / "later" / "late.shx", Western());

  const fs::path fonts = folder / "fonts";
  fs::create_directories(fonts);
  // All four files are the same DejaVu Sans font; only the configuration pinned below gives three
  // of them other family names.
  for (const char* file : {"DejaVuSans.ttf", "songti.ttf", "txt.ttf", "mapsym.ttf"})
    fs::copy_file(font_files::kDejaVuSans, fonts / file);
  // A symbol-font copy; FamilyList expects no symbol font in the chooser's list.
  font_files::WriteSymbolCopy(font_files::kDejaVuMath, fonts / "Symbolic.ttf");
  font_files::PinFontConfiguration(folder, {{"songti.ttf", "宋体"}, {"txt.ttf", "txt"}, {"mapsym.ttf", "map symbols"}});

  // Saved before the change so TearDown can go back; the modules below load with the test folder
  // current.
  savedFolder_ = fs::current_path().string();
  fs::current_path(folder);
  // The main module, when wanted, is loaded before the font module.
  if (WithMain()) {
    ASSERT_TRUE(acedArxLoad(HostFromUtf8(TestModuleName())));
  }
  ASSERT_TRUE(acedArxLoad(HostFromUtf8(FontModuleName())));
  // Runs what loading queued, sets APP_DATA, then drains output, dialogs and paintings so each
  // test starts with empty records.
  HostRunPendingCommands();
  Eval("(setq APP_DATA \"AppData/VOK/\")");
  Output();
  win::HostTakeDialogs();
  win::HostTakeDialogPaintings();
}

void FontSetTest::TearDown() {
  fs::current_path(savedFolder_);
  HostTest::TearDown();
}

std::string FontSetTest::Entry(const std::string& name) {
  HostString value;
  if (acedGetCfg(HostFromUtf8("AppData/VOK/" + name), value) != RTNORM) return "<none>";
  return HostToUtf8(value);
}

void FontSetTest::SetEntry(const std::string& name, const std::string& value) {
  acedSetCfg(HostFromUtf8("AppData/VOK/" + name), HostFromUtf8(value));
}

void FontSetTest::Act(const std::string& action, const std::vector<std::string>& args) {
  std::vector<HostString> texts;
  for (const std::string& arg : args) texts.push_back(HostFromUtf8(arg));
  win::HostQueueDialogAction(action, texts);
}

std::vector<std::string> FontSetTest::Dialogs() { return win::HostTakeDialogs(); }

void FontSetTest::OpenStyledDrawing() {
  // An R12 drawing file: its texts are code page 936.
  const fs::path drawing = fs::path(folder_) / "styles.dxf";
  // DXF group-code/value pairs, one per line: a STYLE table with two entries, where 41 is the
  // width factor, 3 the primary and 4 the big font file. TT has an empty 4 and carries its family
  // in extended data (1001 application, 1000 string).
  std::ofstream(drawing) << "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nSTYLE\n"
                            "0\nSTYLE\n2\nHZ\n70\n0\n41\n0.7\n3\nromans.shx\n4\nhztxt.shx\n"
                            "0\nSTYLE\n2\nTT\n70\n0\n41\n0.9\n3\nsimsun.ttf\n4\n\n1001\nACAD\n1000\n\xCB\xCE\xCC\xE5\n"  // 宋体 in the file's code page
                            "0\nENDTAB\n0\nENDSEC\n0\nEOF\n";
  HostOpenDocument(HostFromUtf8(drawing.string()));
  // Set again so that evaluation in the newly opened drawing has the same prefix.
  Eval("(setq APP_DATA \"AppData/VOK/\")");
}
