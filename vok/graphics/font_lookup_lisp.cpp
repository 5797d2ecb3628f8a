// (findshx file), (findttf name [T]) and (is_truetp styleName): whether a font is
// present and of which kind a text style is.
#include <vector>

#include "common/font_match.h"
#include "platform/host/config.h"
#include "platform/host/database/text_styles.h"
#include "platform/host/desktop/alerts.h"
#include "vok/graphics/lisp_functions.h"
#include "vok/spine/arg_reader.h"

namespace {

// Whether a TrueType family of that face name is installed; on a match through the
// full-name callback the name becomes the family's full name.
bool EnumerateFor(HostString& name, int (*callback)(const win::FontFamily&)) {
  FontMatch.wanted = HostToUtf8(name);
  FontMatch.found = false;
  const bool completed = win::EnumFontFamilies(callback) != 0;
  name = HostFromUtf8(FontMatch.wanted);
  return completed && FontMatch.found;
}

const HostTextStyle* FindStyle(const std::vector<HostTextStyle>& styles, const HostString& name) {
  for (const HostTextStyle& style : styles) {
    if (HostEqualNoCase(style.name, name)) return &style;
  }
  return nullptr;
}

}  // namespace

// A style counts as TrueType when it names both a typeface and a font file.
bool TrueTypeFaceOfStyle(const std::vector<HostTextStyle>& styles, const HostString& name, HostString& typeface) {
  const HostTextStyle* style = FindStyle(styles, name);
  if (!style || style->typeface.empty() || style->fileName.empty()) return false;
  typeface = style->typeface;
  return true;
}

int findshx(const ResBuf* args) {
  ArgReader in(args);
  HostString file;
  if (!in.String(file)) return acedRetNil();
  HostString found;
  if (acedFindFile(file, found) == RTNORM) return acedRetT(), RTNORM;
  HostString base = file.substr(0, file.find(ACHAR('.')));
  if (EnumerateFor(base, MatchTrueTypeFaceProc)) return acedRetT(), RTNORM;
  acedAlert(HostFromUtf8("没有找到文件 '") + file + HostFromUtf8("', 请将该文件\n拷贝到 Auto-CAD FONTS 目录下!"));
  return acedRetNil();
}

int findttf(const ResBuf* args) {
  ArgReader in(args);
  HostString name;
  if (!in.String(name)) return acedRetNil();
  if (in.AtEnd()) {
    if (!EnumerateFor(name, MatchTrueTypeFullNameProc)) return acedRetNil();
    return acedRetStr(name), RTNORM;
  }
  if (!in.Type(RTT)) return acedRetNil();
  std::vector<HostTextStyle> styles;
  if (!HostTextStyles(styles)) {
    acedAlert(HostFromUtf8("No database!"));
    return acedRetNil();
  }
  const HostTextStyle* style = FindStyle(styles, name);
  if (!style) return acedRetNil();
  ChainBuilder list;
  const bool trueType = !style->typeface.empty();
  list.AddString(trueType ? style->typeface : HostString());
  list.AddString(trueType ? HostString() : style->fileName);
  list.AddString(trueType ? HostString() : style->bigFontFileName);
  acedRetList(list.Head());
  return RTNORM;
}

int is_truetp(const ResBuf* args) {
  ArgReader in(args);
  HostString name;
  if (!in.String(name)) return acedRetNil();
  std::vector<HostTextStyle> styles;
  if (!HostTextStyles(styles)) return RTERROR;
  HostString typeface;
  if (!TrueTypeFaceOfStyle(styles, name, typeface)) return acedRetNil();
  return acedRetStr(typeface), RTNORM;
}
