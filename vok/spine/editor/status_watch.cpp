/*
 * Keeps the MODEMACRO status text current. It writes a scale, taken from the current layout
 * viewport or from the "normal" dimension style, and a group-selection mark from bit 1 of
 * PICKSTYLE. WatchFlags chooses which changes the system-variable reactor acts on: WatchOn
 * installs that reactor and WatchOff deletes it and clears the flags. A document-manager reactor
 * calls RefreshStatusWatch(true) when a drawing becomes current, which counts viewports to switch
 * the scale watch before rewriting the scale. Both reactors are heap objects owned through this
 * file's two pointers.
 */
#include "vok/spine/editor/status_watch.h"

#include <cmath>
#include <cstdio>

#include "common/result_buffers.h"
#include "platform/host/database/entities.h"
#include "platform/host/database/viewports.h"
#include "platform/host/documents/document_manager.h"
#include "platform/host/documents/editor.h"
#include "platform/host/views/sysvars.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/system_variables.h"
#include "vok/spine/viewport_scale.h"

int WatchFlags = 0;

namespace {

// The string starts null for SetString. ReleaseValue frees it once acedSetVar has taken the value.
void SetModeMacro(HostStringView text) {
  ResBuf value;
  value.type = RTSTR;
  value.value.string = nullptr;
  SetString(&value, text);
  acedSetVar(HostFromUtf8("MODEMACRO"), &value);
  ReleaseValue(value);
}

bool IsBlank(ACHAR c) { return c == ' ' || c == '\t'; }

// The second blank-separated word of a text; when it has none, the text up to the
// end of its first word, leading blanks and all.
HostString KeptWord(HostStringView text) {
  // For "S1:100 GroupOn" the result is "GroupOn", so a mark written after the scale survives a
  // rewrite. For "  abc" the result is "  abc".
  size_t at = 0;
  while (at < text.size() && IsBlank(text[at])) ++at;
  while (at < text.size() && !IsBlank(text[at])) ++at;
  const size_t firstEnd = at;
  while (at < text.size() && IsBlank(text[at])) ++at;
  const size_t start = at;
  while (at < text.size() && !IsBlank(text[at])) ++at;
  return HostString(at > start ? text.substr(start, at - start) : text.substr(0, firstEnd));
}

// 100 times the drawing scale of the current layout's viewport.
double ViewportScale(int cvport) {
  const HostString layout = TextVar("CTAB");
  return ViewportScaleRecord(cvport, &layout);
}

double DimensionStyleScale() {
  OwnedChain style(acdbTblSearch(HostFromUtf8("DIMSTYLE"), HostFromUtf8("normal"), 0));
  const ResBuf* factor = FindItem(style.chain, 40);
  return factor ? factor->value.real * 100.0 : 100.0;
}

void UpdateScaleStatus() {
  int cvport = ShortVar("CVPORT");
  // In paper space with a viewport other than 1, the viewport's scale is used; otherwise the
  // dimension style's scale is used.
  double scale = ShortVar("TILEMODE") == 0 && cvport > 1 ? ViewportScale(cvport) : DimensionStyleScale();
  // Zero, negative and NaN scales leave the text unchanged.
  if (!(scale > 0)) return;
  HostString macro = TextVar("MODEMACRO");
  const HostString kept = KeptWord(macro);
  char number[64];
  // 100.004 is within 0.01 of 100, so it prints "100". 33.333 prints "33.33", and 99.996 prints
  // "100.00".
  std::snprintf(number, sizeof number, std::fabs(scale - std::trunc(scale)) < 0.01 ? "%.f" : "%.2f", scale);
  SetModeMacro(HostFromUtf8("比例1:") + HostFromUtf8(number) + HostFromUtf8(" ") + kept);
}

// Starting at -1 makes the first call always write the mark.
int rememberedGroupSwitch = -1;

void MarkGroupSelection() {
  int bit = ShortVar("PICKSTYLE") & 1;
  if (bit == rememberedGroupSwitch) return;
  rememberedGroupSwitch = bit;
  HostString macro = TextVar("MODEMACRO");
  HostString mark;
  // The scale word is kept up to its first space, or whole when it has none, and the group mark
  // follows it.
  if (macro.starts_with(HostFromUtf8("比例")))
    mark = macro.substr(0, macro.find(ACHAR(' '))) + HostFromUtf8(" 组");
  else
    mark = HostFromUtf8("组");
  SetModeMacro(mark + HostFromUtf8(bit ? "开" : "关"));
}

class CSystemVarReactor : public EditorReactor {
 public:
  void sysVarChanged(HostStringView name, bool success) override {
    // Failed changes are ignored. Bit 2 reacts to PICKSTYLE, while bit 1 reacts to TILEMODE and
    // CVPORT.
    if (!success) return;
    if ((WatchFlags & 2) && HostEqualNoCase(name, HostFromUtf8("pickstyle"))) MarkGroupSelection();
    if (!(WatchFlags & 1)) return;
    if (HostEqualNoCase(name, HostFromUtf8("tilemode"))) RefreshStatusWatch(false);
    if (HostEqualNoCase(name, HostFromUtf8("cvport"))) {
#if HOST_GEN > 15
      // A CVPORT change while CMDNAMES is exactly layout_control is ignored.
      if (HostEqualNoCase(TextVar("CMDNAMES"), HostFromUtf8("layout_control"))) return;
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
  // Counting stops at 2, so 2 means two or more viewports.
  ResBuf* list = nullptr;
  if (acedVports(&list) != RTNORM) return -1;
  ArgReader viewports(list);
  int count = 0;
  while (count < 2 && viewports.AtList() && viewports.SkipElement()) ++count;
  acutRelRb(list);
  return count;
}

}  // namespace

void WatchOn(int bit) {
  // The mark is rewritten when the reactor is absent or the flags are anything but exactly 2.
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
    // Two or more viewports turn the scale watch on. Fewer viewports add bit 4 while the group
    // watch is on, and otherwise end every watch. An unreadable list (-1) changes nothing. The
    // scale text is rewritten in every case.
    int viewports = CountViewports();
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
