/*
 * Keeps the host's MODEMACRO status text showing the drawing scale and the group-selection switch.
 * An editor reactor, created by WatchOn and deleted by WatchOff, responds to variable changes
 * according to WatchFlags. Bit 1 follows TILEMODE and CVPORT and rewrites the scale; bit 2 follows
 * PICKSTYLE and rewrites the group mark. A document-manager reactor calls RefreshStatusWatch on
 * each document switch. That call can count viewports to turn watching on or off, then updates the
 * scale. watchsv and killwatch expose on and off to LISP.
 */
#include "vok/host/status_watch.h"

#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/host/document_manager.h"
#include "platform/host/editor.h"
#include "platform/host/entities.h"
#include "platform/host/selection.h"
#include "platform/host/sysvars.h"
#include "platform/host/viewports.h"
#include "vok/host/lisp_functions.h"
#include "vok/host/system_variables.h"

// Bit 1 watches the scale and bit 2 the group switch; RefreshStatusWatch can also set bit 4.
int WatchFlags = 0;

namespace {

HostString Text(std::string_view utf8) { return HostFromUtf8(utf8); }

void SetModeMacro(HostStringView text) {
  ResBuf value;
  value.type = RTSTR;
  value.value.string = nullptr;
  // SetString fills the text, and ReleaseValue frees it once the set call has returned.
  SetString(&value, text);
  acedSetVar(Text("MODEMACRO"), &value);
  ReleaseValue(value);
}

bool IsBlank(ACHAR c) { return c == ' ' || c == '\t'; }

// The blank-separated words of a text, as a scan of words reads them.
std::vector<HostString> Words(HostStringView text) {
  std::vector<HostString> words;
  size_t at = 0;
  while (at < text.size()) {
    while (at < text.size() && IsBlank(text[at])) ++at;
    size_t start = at;
    while (at < text.size() && !IsBlank(text[at])) ++at;
    if (at > start) words.emplace_back(text.substr(start, at - start));
  }
  return words;
}

// The product keeps 100 times a layout viewport's drawing scale in the z of its centre.
double ViewportScale(int cvport) {
  HostString layout = TextVar("CTAB");
  // The filter selects the viewport numbered CVPORT on the current layout tab. A failed search
  // leaves the scale at 0, which UpdateScaleStatus refuses.
  ResBuf* filter = acutBuildList({{0, Text("VIEWPORT")}, {69, cvport}, {410, layout}});
  AdsName set;
  double scale = 0;
  if (acedSSGet(Text("X"), nullptr, nullptr, filter, set) == RTNORM) {
    AdsName first;
    if (acedSSName(set, 0, first) == RTNORM) {
      ResBuf* data = acdbEntGet(first);
      for (const ResBuf* item = data; item; item = item->next)
        if (item->type == 10) scale = item->value.point[2];
      acutRelRb(data);
    }
    acedSSFree(set);
  }
  acutRelRb(filter);
  return scale;
}

double DimensionStyleScale() {
  // The scale is group 40 of the "normal" dimension style, times 100. Without that style or group
  // it stays 100.
  ResBuf* style = acdbTblSearch(Text("DIMSTYLE"), Text("normal"), 0);
  double scale = 100.0;
  for (const ResBuf* item = style; item; item = item->next)
    if (item->type == 40) scale = item->value.real * 100.0;
  acutRelRb(style);
  return scale;
}

void UpdateScaleStatus() {
  int cvport = ShortVar("CVPORT");
  // In paper space with a real viewport (CVPORT above 1), the viewport's scale is used; otherwise
  // the dimension style's.
  double scale = ShortVar("TILEMODE") == 0 && cvport > 1 ? ViewportScale(cvport) : DimensionStyleScale();
  // A zero, negative or NaN scale leaves the status untouched.
  if (!(scale > 0)) return;
  HostString macro = TextVar("MODEMACRO");
  std::vector<HostString> words = Words(macro);
  // The macro's second word is kept so a trailing mark survives; a one-word macro keeps that word.
  // Example: "比例1:100 组开" keeps "组开".
  HostString kept = words.size() > 1 ? words[1] : words.empty() ? HostString() : words[0];
  char number[64];
  // Values within 0.01 of a whole number print without decimals: 100.004 gives "100", while 12.5
  // gives "12.50".
  std::snprintf(number, sizeof number, std::fabs(scale - std::trunc(scale)) < 0.01 ? "%.f" : "%.2f", scale);
  SetModeMacro(Text("比例1:") + Text(number) + Text(" ") + kept);
}

// -1 matches no switch value, so the first call always writes the mark.
int rememberedGroupSwitch = -1;

void MarkGroupSelection() {
  int bit = ShortVar("PICKSTYLE") & 1;
  // Nothing is written while the PICKSTYLE bit is unchanged.
  if (bit == rememberedGroupSwitch) return;
  rememberedGroupSwitch = bit;
  HostString macro = TextVar("MODEMACRO");
  HostString mark;
  // When the macro starts with the scale, its first word stays in front of the mark.
  if (macro.starts_with(Text("比例")))
    mark = macro.substr(0, macro.find(ACHAR(' '))) + Text(" 组");
  else
    mark = Text("组");
  SetModeMacro(mark + Text(bit ? "开" : "关"));
}

class CSystemVarReactor : public EditorReactor {
 public:
  void sysVarChanged(HostStringView name, bool success) override {
    if (!success) return;
    if ((WatchFlags & 2) && HostEqualNoCase(name, Text("pickstyle"))) MarkGroupSelection();
    if (!(WatchFlags & 1)) return;
    if (HostEqualNoCase(name, Text("tilemode"))) RefreshStatusWatch(false);
    if (HostEqualNoCase(name, Text("cvport"))) {
#if HOST_GEN > 15
      if (HostEqualNoCase(TextVar("CMDNAMES"), Text("layout_control"))) return;
#endif
      RefreshStatusWatch(false);
    }
  }
  void sysVarWillChange(HostStringView) override {}
};

class CDocManaReactor : public DocManagerReactor {
 public:
  void documentBecameCurrent(Document*) override { RefreshStatusWatch(true); }
};

CSystemVarReactor* systemVarReactor = nullptr;
CDocManaReactor* docManaReactor = nullptr;

// The viewports the host shows now, counted up to 2; -1 when the list is not available.
int CountViewports() {
  ResBuf* list = nullptr;
  if (acedVports(&list) != RTNORM) return -1;
  int count = 0, depth = 0;
  for (const ResBuf* item = list; item && count < 2; item = item->next) {
    // Only lists opened at depth 0 are counted, one per viewport entry.
    if (item->type == RTLB && depth++ == 0) ++count;
    if (item->type == RTLE) --depth;
  }
  acutRelRb(list);
  return count;
}

}  // namespace

void WatchOn(int bit) {
  // Turning on bit 2 writes the mark at once, unless the reactor already exists and WatchFlags is
  // exactly 2.
  if (bit == 2 && (!systemVarReactor || WatchFlags != 2)) MarkGroupSelection();
  WatchFlags |= bit;
  if (!systemVarReactor) {
    systemVarReactor = new CSystemVarReactor;
    AddEditorReactor(systemVarReactor);
  }
}

void WatchOff() {
  if (!systemVarReactor) return;
  RemoveEditorReactor(systemVarReactor);
  delete systemVarReactor;
  systemVarReactor = nullptr;
  WatchFlags = 0;
}

void RefreshStatusWatch(bool checkViewports) {
  if (checkViewports) {
    int viewports = CountViewports();
    // Two or more viewports turn scale watching on. Fewer turn watching off, unless bit 2 is set,
    // which keeps the reactor and adds bits 2 and 4. A failed count (-1) changes nothing.
    if (viewports == 2)
      WatchOn(1);
    else if (viewports >= 0 && (WatchFlags & 2))
      WatchFlags |= 6;
    else if (viewports >= 0)
      WatchOff();
  }
  UpdateScaleStatus();
}

void InstallDocManaReactor() {
  if (docManaReactor) return;
  docManaReactor = new CDocManaReactor;
  AddDocManagerReactor(docManaReactor);
}

void RemoveDocManaReactor() {
  if (!docManaReactor) return;
  RemoveDocManagerReactor(docManaReactor);
  delete docManaReactor;
  docManaReactor = nullptr;
}

int watchsv(const ResBuf*) {
  WatchOn(1);
  return acedRetNil();
}

int killwatch(const ResBuf*) {
  WatchOff();
  return acedRetNil();
}
