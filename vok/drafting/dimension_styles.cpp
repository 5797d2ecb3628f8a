// schdim and resfnt: the product's dimension styles, text style for dimensions
// and linetype "dash" set up in the drawing through host commands, and the style
// for the drawing scale made current inside the host's DIM mode.
#include <cmath>
#include <cstdio>
#include <string>

#include "common/font_match.h"
#include "common/result_buffers.h"
#include "platform/host/commands/commands.h"
#include "platform/host/database/entities.h"
#include "platform/host/views/sysvars.h"
#include "platform/win/font_enum.h"
#include "vok/drafting/lisp_functions.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/config_entry.h"
#include "vok/spine/editor/status_watch.h"
#include "vok/spine/layer_codes.h"
#include "vok/spine/paths.h"
#include "vok/spine/system_variables.h"
#include "vok/spine/viewport_scale.h"

namespace {

// The TEXTSTYLE the last schdim found; empty until then.
HostString SavedTextStyle;

// A host command that keeps asking is given at most this many empty answers
// before it is cancelled, so a command that never ends cannot hold the call.
constexpr int kMostEmptyAnswers = 100;

void SetVar(const char* name, const ResBuf& value) { acedSetVar(HostFromUtf8(name), &value); }

// The string pointer starts null so SetString has no earlier text to replace; ReleaseValue pairs
// with it once acedSetVar has returned.
void SetTextVar(const char* name, const HostString& text) {
  ResBuf value;
  value.type = RTSTR;
  value.value.string = nullptr;
  SetString(&value, text);
  SetVar(name, value);
  ReleaseValue(value);
}

// A CMDACTIVE of exactly 32 counts as idle, like 0; any other value, 33 for one, counts as a
// command still asking.
bool CommandActive() {
  const short active = ShortVar("CMDACTIVE");
  return active != 0 && active != 32;
}

// Empty answers while a command is active; cancelled when it asks on.
void AnswerEmptyWhileActive() {
  // Example: a command that never ends gets 100 empty answers, then a single cancel on the next
  // pass.
  for (int answered = 0; CommandActive(); ++answered) {
    if (answered == kMostEmptyAnswers) {
      acedCommand(nullptr);
      return;
    }
    acedCommand({{RTSTR, HostString()}});
  }
}

// At most kMostEmptyAnswers cancels are sent, so a command that outlives a cancel cannot hold the
// loop.
void CancelWhileActive() {
  for (int cancelled = 0; CommandActive() && cancelled < kMostEmptyAnswers; ++cancelled) acedCommand(nullptr);
}

// The 0 leaves the walk of acdbTblNext where it is; the record is released at once, since only its
// existence counts.
bool TableRecordExists(const char* table, const HostString& name) {
  ResBuf* record = acdbTblSearch(HostFromUtf8(table), name, 0);
  if (!record) return false;
  acutRelRb(record);
  return true;
}

// From cfg_cfg: on unless the entry holds a double quote and the character after
// the first one is not "1".
bool ArchTickFlag() {
  // Example: ("0") finds the quote at 1 and gives false. A value ending in the quote also gives
  // false. An unreadable entry gives true.
  HostString value;
  if (!ReadProductConfig(HostFromUtf8("cfg_cfg"), 128, value)) return true;
  const std::size_t quote = value.find(ACHAR('"'));
  if (value.empty() || quote == HostString::npos) return true;
  return quote + 1 < value.size() && value[quote + 1] == ACHAR('1');
}

// True only for exactly T; a lower-case t, other text or no entry keeps the plain style names.
bool ChangedDimensions() {
  HostString value;
  return ReadProductConfig(HostFromUtf8("chgdim"), 128, value) && value == HostFromUtf8("T");
}

struct DimensionConfig {
  double height = 300;
  double width = 0.8;
  HostString font = HostFromUtf8("SIMPLEX");
};

// CFG_7 gives the height in hundreds, so 3 becomes 300. CFG_10_11 holds a quoted font and then a
// width up to the next closing parenthesis: ("ROMANS" 0.7) gives ROMANS and 0.7. Without both
// quotes, font and width keep their defaults.
DimensionConfig ReadDimensionConfig() {
  DimensionConfig config;
  HostString value;
  if (ReadProductConfig(HostFromUtf8("CFG_7"), 64, value) && !value.empty())
    config.height = std::strtod(HostToUtf8(value).c_str(), nullptr) * 100;
  if (!ReadProductConfig(HostFromUtf8("CFG_10_11"), 64, value)) return config;
  const std::size_t open = value.find(ACHAR('"'));
  const std::size_t close = open == HostString::npos ? open : value.find(ACHAR('"'), open + 1);
  if (close == HostString::npos) return config;
  config.font = value.substr(open + 1, close - open - 1);
  const std::size_t end = value.find(ACHAR(')'), close + 1);
  const std::string width = HostToUtf8(value.substr(close + 1, end == HostString::npos ? end : end - close - 1));
  config.width = std::strtod(width.c_str(), nullptr);
  // A width that is not positive would make a style the host refuses.
  if (!(config.width > 0)) config.width = 0.8;
  return config;
}

// ".dim" "res" name "dimblk" "_archtick" "dimasz" 1.0 "dimdle" ... "sav" name "y" "exit"
void ResaveArchTickStyle(const HostString& name, bool flag) {
  // sav under the style's own name replaces a style that exists, hence the y; exit leaves DIM mode
  // again.
  acedCommand({{RTSTR, HostFromUtf8(".dim")}, {RTSTR, HostFromUtf8("res")}, {RTSTR, name},
               {RTSTR, HostFromUtf8("dimblk")}, {RTSTR, HostFromUtf8("_archtick")}, {RTSTR, HostFromUtf8("dimasz")},
               {RTREAL, 1.0}, {RTSTR, HostFromUtf8("dimdle")}, {RTREAL, flag ? 150.0 : 0.0},
               {RTSTR, HostFromUtf8("sav")}, {RTSTR, name}, {RTSTR, HostFromUtf8("y")}, {RTSTR, HostFromUtf8("exit")}});
}

// The name=file form takes block _archtick from the file _dimx; the placing prompts are then
// cancelled, so only the definition stays.
void DefineArchTickBlock() {
  acedCommand({{RTSTR, HostFromUtf8(".insert")}, {RTSTR, HostFromUtf8("_archtick=_dimx")}});
  CancelWhileActive();
}

double GroupReal(const ResBuf* record, short code) {
  const ResBuf* group = FindItem(record, code);
  return group ? group->value.real : 0;
}

// Styles whose block is archtick or _archtick, in any case, are resaved when the size (group 41)
// is not 100. They are also resaved when the extension (group 46) is not 150 with the flag on, or
// not 0 with it off. The block is defined at most once: when normal is missing, or else before the
// first style of another size.
void RefreshArchTickStyles(bool flag) {
  bool defined = false;
  if (!TableRecordExists("DIMSTYLE", HostFromUtf8("normal"))) {
    DefineArchTickBlock();
    defined = true;
  }
  // Names are gathered during the walk and resaved after it, so no DIM command runs while
  // acdbTblNext steps through the table.
  std::vector<HostString> resave;
  for (ResBuf* record = acdbTblNext(HostFromUtf8("DIMSTYLE"), 1); record;
       record = acdbTblNext(HostFromUtf8("DIMSTYLE"), 0)) {
    const ResBuf* name = FindItem(record, 2);
    const ResBuf* block = FindItem(record, 5);
    const bool archTick = block && block->value.string &&
                          (HostEqualNoCase(block->value.string, HostFromUtf8("archtick")) ||
                           HostEqualNoCase(block->value.string, HostFromUtf8("_archtick")));
    if (archTick && name && name->value.string) {
      const double size = GroupReal(record, 41), extension = GroupReal(record, 46);
      if (size != 100.0 || extension != (flag ? 150.0 : 0.0)) resave.emplace_back(name->value.string);
      if (size != 100.0 && !defined) {
        DefineArchTickBlock();
        defined = true;
      }
    }
    acutRelRb(record);
  }
  for (const HostString& name : resave) ResaveArchTickStyle(name, flag);
}

// The text style for dimensions: "dim_font", or the style a "|" font names.
HostString ChooseTextStyle(DimensionConfig& config) {
  if (!config.font.empty() && config.font[0] == ACHAR('|')) {
    HostString style = config.font.substr(1);
    config.font = HostFromUtf8("SIMPLEX");
    return style;
  }
  return HostFromUtf8("dim_font");
}

void MakeTextStyle(const HostString& style, const DimensionConfig& config) {
  const HostString current = TextVar("TEXTSTYLE");
  FontMatch.wanted = HostToUtf8(config.font);
  FontMatch.found = false;
  win::EnumFontFamilies(MatchTrueTypeFullNameProc);
  acedCommand({{RTSTR, HostFromUtf8(".style")}, {RTSTR, style}, {RTSTR, HostFromUtf8(FontMatch.wanted)}});
  if (!CommandActive())
    acedCommand({{RTSTR, HostFromUtf8(".style")}, {RTSTR, style}, {RTSTR, HostFromUtf8("SIMPLEX")}});
  acedCommand({{RTREAL, 0.0}, {RTREAL, config.width}, {RTREAL, 0.0}});
  AnswerEmptyWhileActive();
  SetTextVar("TEXTSTYLE", current);
}

// REGENMODE stays 0 until the DIM settings. dash is loaded from the acad file in the folder
// ModuleFolderPath(2) gives, and only when it is missing.
void SetUpDrawing(const HostString& linear, const HostString& angular, const HostString& textStyle, bool flag,
                  double height) {
  SetShortVar("EXPERT", 0);
  SetShortVar("REGENMODE", 0);
  if (!TableRecordExists("LTYPE", HostFromUtf8("dash")))
    acedCommand({{RTSTR, HostFromUtf8(".linetype")}, {RTSTR, HostFromUtf8("l")}, {RTSTR, HostFromUtf8("dash")},
                 {RTSTR, HostFromUtf8(ModuleFolderPath(2) + "acad")}, {RTSTR, HostString()}});
  double xAxis[3];
  PointVar("UCSXDIR", xAxis);
  const bool rotated = xAxis[0] != 1 || xAxis[1] != 0 || xAxis[2] != 0;
  bool followed = false;
  // A UCS off the world X axis is saved as oo_oo and world is made current, with UCSFOLLOW off
  // meanwhile. The UCS is restored after the refresh, and UCSFOLLOW comes back only if it was on.
  if (rotated) {
    followed = ShortVar("UCSFOLLOW") != 0;
    if (followed) SetShortVar("UCSFOLLOW", 0);
    acedCommand({{RTSTR, HostFromUtf8(".expert")}, {RTSHORT, 4}, {RTSTR, HostFromUtf8(".ucs")},
                 {RTSTR, HostFromUtf8("s")}, {RTSTR, HostFromUtf8("oo_oo")}, {RTSTR, HostFromUtf8(".ucs")},
                 {RTSTR, HostString()}});
  }
  acedCommand({{RTSTR, HostFromUtf8(".ltscale")}, {RTREAL, 1000.0}});
  RefreshArchTickStyles(flag);
  if (rotated) {
    acedCommand({{RTSTR, HostFromUtf8(".ucs")}, {RTSTR, HostFromUtf8("r")}, {RTSTR, HostFromUtf8("oo_oo")},
                 {RTSTR, HostFromUtf8(".expert")}, {RTSHORT, 0}});
    if (followed) SetShortVar("UCSFOLLOW", 1);
  }
  SetShortVar("REGENMODE", 1);
  // ExpandLayerCodes fills colour for the layer code; its digits set dimclrt, and text that strtol
  // cannot read gives 0.
  HostString colour;
  ExpandLayerCodes(HostFromUtf8("/标字"), &colour, 0);
  // .dim opens DIM mode, and each later acedCommand answers its prompt, so setting names, sav and
  // res are DIM subcommands. The mode is still open on return, which the res calls in schdim rely
  // on.
  acedCommand({{RTSTR, HostFromUtf8(".dim")}, {RTSTR, HostFromUtf8("dimscale")}, {RTREAL, 1.0},
               {RTSTR, HostFromUtf8("dimclrt")},
               {RTSHORT, static_cast<int>(std::strtol(HostToUtf8(colour).c_str(), nullptr, 10))},
               {RTSTR, HostFromUtf8("dimlfac")}, {RTREAL, 1.0}});
  // Of the DIM settings sent here, normal gets only dimscale, dimclrt and dimlfac.
  if (!TableRecordExists("DIMSTYLE", HostFromUtf8("normal")))
    acedCommand({{RTSTR, HostFromUtf8("sav")}, {RTSTR, HostFromUtf8("normal")}});
  acedCommand({{RTSTR, HostFromUtf8("dimexo")},   {RTREAL, 300.0},
               {RTSTR, HostFromUtf8("dimdli")},   {RTREAL, 800.0},
               {RTSTR, HostFromUtf8("dimexe")},   {RTREAL, 250.0},
               {RTSTR, HostFromUtf8("dimdle")},   {RTREAL, flag ? 150.0 : 0.0},
               {RTSTR, HostFromUtf8("dimtih")},   {RTSHORT, 0},
               {RTSTR, HostFromUtf8("dimtoh")},   {RTSHORT, 0},
               {RTSTR, HostFromUtf8("dimtad")},   {RTSHORT, 0},
               {RTSTR, HostFromUtf8("dimtxt")},   {RTREAL, height},
               {RTSTR, HostFromUtf8("dimtvp")},   {RTREAL, 1.0},
               {RTSTR, HostFromUtf8("dimgap")},   {RTREAL, 0.0},
               {RTSTR, HostFromUtf8("dimtsz")},   {RTREAL, 0.0},
               {RTSTR, HostFromUtf8("dimalt")},   {RTSHORT, 0},
               {RTSTR, HostFromUtf8("dimtofl")},  {RTSHORT, 1},
               {RTSTR, HostFromUtf8("dimsah")},   {RTSHORT, 0},
               {RTSTR, HostFromUtf8("dimtix")},   {RTSHORT, 1},
               {RTSTR, HostFromUtf8("dimse1")},   {RTSHORT, 0},
               {RTSTR, HostFromUtf8("dimse2")},   {RTSHORT, 0},
               {RTSTR, HostFromUtf8("dimasz")},   {RTREAL, 300.0},
               {RTSTR, HostFromUtf8("dimblk")},   {RTSTR, HostFromUtf8(".")},
               {RTSTR, HostFromUtf8("dimdsep")},  {RTSTR, HostFromUtf8(".")},
               {RTSTR, HostFromUtf8("dimtxsty")}, {RTSTR, textStyle},
               {RTSTR, HostFromUtf8("dimfit")},   {RTSHORT, 5},
               {RTSTR, HostFromUtf8("dimunit")},  {RTSHORT, 2},
               {RTSTR, HostFromUtf8("dimaunit")}, {RTSHORT, 0},
               {RTSTR, HostFromUtf8("dimdec")},   {RTSHORT, 2},
               {RTSTR, HostFromUtf8("dimadec")},  {RTSHORT, 2},
               {RTSTR, HostFromUtf8("dimtdec")},  {RTSHORT, 2}});
  // The angular style is saved first because the linear one then changes decimals to 0, arrow size
  // to 1 and the block to _archtick.
  if (!TableRecordExists("DIMSTYLE", angular)) acedCommand({{RTSTR, HostFromUtf8("sav")}, {RTSTR, angular}});
  if (!TableRecordExists("DIMSTYLE", linear))
    acedCommand({{RTSTR, HostFromUtf8("dimdec")}, {RTSHORT, 0}, {RTSTR, HostFromUtf8("dimtdec")}, {RTSHORT, 0},
                 {RTSTR, HostFromUtf8("dimasz")}, {RTREAL, 1.0}, {RTSTR, HostFromUtf8("dimblk")},
                 {RTSTR, HostFromUtf8("_archtick")}, {RTSTR, HostFromUtf8("sav")}, {RTSTR, linear}});
}

// The scale a layout viewport records for the current one: 100 times the scale
// in the z of its centre; 0 when there is none.
double ViewportScale() {
  // Only a layout viewport other than the paper space one, CVPORT 1, has a scale; a recorded 150
  // gives 1.5.
  const short port = ShortVar("CVPORT");
  if (ShortVar("TILEMODE") != 0 || port <= 1) return 0;
  const double recorded = ViewportScaleRecord(port, nullptr);
  return recorded > 0 ? recorded * 0.01 : 0;
}

// The style name's suffix for a scale: the scale in hundredths, and when it has
// a finer part, "-" and the next two digits (1.5 "150", 0.333 "33-30").
HostString ScaleSuffix(double scale) {
  // The small addition keeps a scale such as 1.15, stored a hair below, at 115.
  const double tenThousandths = std::floor(scale * 10000 + 1e-6);
  // Example 1.15: 11500, then hundredths 115 and rest 0, so no dash.
  const double hundredths = std::floor(tenThousandths / 100);
  const double rest = tenThousandths - hundredths * 100;
  char text[400];
  if (rest != 0)
    std::snprintf(text, sizeof text, "%.0f-%.0f", hundredths, rest);
  else
    std::snprintf(text, sizeof text, "%.0f", hundredths);
  return HostFromUtf8(text);
}

// Empty for a start past the end, where substr would throw.
HostString From(const HostString& text, std::size_t start) { return start < text.size() ? text.substr(start) : HostString(); }

}  // namespace

// The name 刷新 only refreshes the arch tick styles. Otherwise chgdim picks MDMN and MAGL, or DIMN
// and ANGL. The drawing is set up unless normal, both styles and dash all exist, and either way
// DIM mode is open afterwards.
int schdim(const ResBuf* args) {
  ArgReader reader(args);
  HostString name;
  if (!reader.String(name)) return acedRetNil();
  const bool flag = ArchTickFlag();
  if (name == HostFromUtf8("刷新")) {
    RefreshArchTickStyles(flag);
    return acedRetNil();
  }
  const bool changed = ChangedDimensions();
  const HostString linear = HostFromUtf8(changed ? "MDMN" : "DIMN"), angular = HostFromUtf8(changed ? "MAGL" : "ANGL");
  const HostString remembered = TextVar("DIMSTYLE");
  SavedTextStyle = TextVar("TEXTSTYLE");
  DimensionConfig config = ReadDimensionConfig();
  const HostString textStyle = ChooseTextStyle(config);
  if (!TableRecordExists("STYLE", textStyle)) MakeTextStyle(textStyle, config);

  if (TableRecordExists("DIMSTYLE", HostFromUtf8("normal")) && TableRecordExists("DIMSTYLE", linear) &&
      TableRecordExists("DIMSTYLE", angular) && TableRecordExists("LTYPE", HostFromUtf8("dash")))
    acedCommand({{RTSTR, HostFromUtf8(".dim")}});
  else
    SetUpDrawing(linear, angular, textStyle, flag, config.height);

  // With no viewport scale, DIMSCALE of normal is used. Below 0.00001 it counts as unset: it
  // becomes 1 and normal is saved again.
  double scale = ViewportScale();
  if (scale <= 0) {
    acedCommand({{RTSTR, HostFromUtf8("res")}, {RTSTR, HostFromUtf8("normal")}});
    scale = RealVar("DIMSCALE");
    if (scale < 0.00001) {
      ResBuf one;
      one.type = RTREAL;
      one.value.real = 1.0;
      SetVar("DIMSCALE", one);
      scale = 1.0;
      acedCommand({{RTSTR, HostFromUtf8("sav")}, {RTSTR, HostFromUtf8("normal")}, {RTSTR, HostFromUtf8("y")}});
      RefreshStatusWatch(false);
    }
  }

  // A name starting with NORMAL, in any case, restores the style current at entry, sets dimzin 0
  // and leaves DIM mode; under chgdim the result is then 1.
  if (HostUpper(name).starts_with(HostFromUtf8("NORMAL"))) {
    acedCommand({{RTSTR, HostFromUtf8("res")}, {RTSTR, remembered}, {RTSTR, HostFromUtf8("dimzin")}, {RTSHORT, 0},
                 {RTSTR, HostFromUtf8("exit")}});
    RefreshStatusWatch(false);
    if (changed) scale = 1.0;
  } else {
    // Example: DIMN becomes MDMN and ANGL becomes MAGL, matching the base names chosen above.
    if (changed) name = HostFromUtf8("M") + name.substr(0, 1) + From(name, 2);
    HostString full = name;
    // Example: DIMN at scale 1.5 gives full DIMN150. The part after the fourth character is added
    // to both bases, so DIMN150 and ANGL150 are both made whatever the name, and full becomes
    // current.
    if (scale != 1.0) full += ScaleSuffix(scale);
    // Under chgdim the scale goes into dimlfac, otherwise into dimscale.
    const HostString variable = HostFromUtf8(changed ? "dimlfac" : "dimscale");
    const HostString scaledLinear = linear + From(full, 4), scaledAngular = angular + From(full, 4);
    if (!TableRecordExists("DIMSTYLE", scaledLinear)) {
      acedCommand({{RTSTR, HostFromUtf8("res")}, {RTSTR, linear}, {RTSTR, variable}, {RTREAL, scale},
                   {RTSTR, HostFromUtf8("sav")}, {RTSTR, scaledLinear}, {RTSTR, HostFromUtf8("exit")}});
      // exit leaves DIM mode after the linear save, so .dim reopens it for the angular save and
      // the final res.
      acedCommand({{RTSTR, HostFromUtf8(".dim")}});
    }
    if (!TableRecordExists("DIMSTYLE", scaledAngular))
      acedCommand({{RTSTR, HostFromUtf8("res")}, {RTSTR, angular}, {RTSTR, variable}, {RTREAL, scale},
                   {RTSTR, HostFromUtf8("sav")}, {RTSTR, scaledAngular}});
    acedCommand({{RTSTR, HostFromUtf8("res")}, {RTSTR, full}});
  }
  // dm_stl0 gets the DIMSTYLE current at entry; the list built for it is released after
  // acedPutSym.
  ResBuf* style = acutBuildList({{RTSTR, remembered}});
  acedPutSym(HostFromUtf8("dm_stl0"), style);
  acutRelRb(style);
  return acedRetReal(scale);
}

// Does nothing until a schdim call other than 刷新 has noted a style.
int resfnt(const ResBuf*) {
  if (!SavedTextStyle.empty()) SetTextVar("TEXTSTYLE", SavedTextStyle);
  return acedRetNil();
}
