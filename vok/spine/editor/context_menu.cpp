/*
 * Chooses a right-click menu for a selection set. Each member's type and upper-cased layer are
 * read from its entity data. CountEntity tallies the type and the first layer pattern the layer
 * matches, and ChooseContextMenu turns the tallies into a menu alias. The patterns are expanded
 * once and kept until ReleaseContextLayerPatterns resets them, so the next scan rebuilds them.
 */
#include "platform/host/database/entities.h"
#include "platform/host/database/selection.h"
#include "platform/host/database/wildcard.h"
#include "vok/spine/editor/context_menu_choice.h"
#include "vok/spine/editor/main_message_filter.h"
#include "vok/spine/layer_codes.h"
#include "vok/spine/module_values.h"
#include "vok/spine/selection_members.h"

namespace {

struct LayerPattern {
  HostString text;
  bool exact = false;  // equality without regard to case; else a wildcard match
};

struct PatternSource {
  const char* layerTemplate;
  int mode;
  bool exact;
};

// A row's position is its slot: a match on row i counts into e[i] here, or into c[i] for
// CommonSources. ChooseContextMenu tests slots by index, so reordering rows changes the menu
// chosen.
constexpr PatternSource ElectricalSources[] = {
    {",/避雷*", 2, false}, {"", 2, false},    {"/元件", 2, true},
    {"/加粗*,/母线,/短线", 2, false}, {"/辅网", 2, true}, {"/引线*", 2, false},
};
constexpr PatternSource CommonSources[] = {
    {"/墙线", 0, false},     {"/门窗,/平门,/洁具_/门窗", 2, false}, {"/柱子", 2, true},
    {"/轴线", 2, true},      {"/轴标", 2, true},                  {"/坐标", 2, true},
    {"/公共/标注", 2, true}, {"/公共/文字", 2, true},             {"/公共/表格", 2, true},
};

// ContextLayerPatterns: built at the first scan and kept, whatever the layer-code
// table becomes later.
struct ContextLayerPatterns {
  bool built = false;
  std::vector<LayerPattern> electrical;
  std::vector<LayerPattern> common;
};
ContextLayerPatterns patterns;

void BuildPatterns() {
  auto expand = [](const PatternSource& source) {
    HostString colour;
    // The colour that ExpandLayerCodes fills in is not used.
    return LayerPattern{ExpandLayerCodes(HostFromUtf8(source.layerTemplate), &colour, source.mode), source.exact};
  };
  // Only ProductKind 5 gets electrical patterns; for other kinds that list stays empty.
  if (ProductKind == 5)
    for (const PatternSource& source : ElectricalSources) patterns.electrical.push_back(expand(source));
  for (const PatternSource& source : CommonSources) patterns.common.push_back(expand(source));
  patterns.built = true;
}

bool Matches(const LayerPattern& pattern, const HostString& upperLayer) {
  return pattern.exact ? HostEqualNoCase(upperLayer, pattern.text) : acutWcMatch(upperLayer, pattern.text) == RTNORM;
}

// The index of the first pattern the layer matches, or -1.
int FirstMatch(const std::vector<LayerPattern>& list, const HostString& upperLayer) {
  for (size_t i = 0; i < list.size(); ++i)
    if (Matches(list[i], upperLayer)) return static_cast<int>(i);
  return -1;
}

// Counts one entity; false when its type ends the scan without a menu.
bool CountEntity(const HostString& type, const HostString& upperLayer, ContextCounts& n) {
  // A type outside this list ends the whole scan with no menu. A polyline counts only for
  // ProductKind 5 and otherwise ends the scan.
  auto is = [&type](const char* name) { return type == HostFromUtf8(name); };
  bool electrical = ProductKind == 5;
  if (is("LINE")) ++n.tLine;
  else if (is("ARC") || is("CIRCLE")) ++n.tArc;
  else if (is("DIMENSION")) ++n.tDim;
  else if (is("INSERT")) ++n.tIns;
  else if (is("TEXT")) ++n.tText;
  else if (is("3DSOLID") || is("REGION")) ++n.tSolid;
  else if (electrical && acutWcMatch(type, HostFromUtf8("*POLYLINE")) == RTNORM) ++n.tPoly;
  else return false;
  if (electrical) {
    int e = FirstMatch(patterns.electrical, upperLayer);
    if (e >= 0) ++n.e[e];
  }
  // Each counted entity lands in exactly one common slot or in cOther, while an electrical miss
  // counts nowhere. For example, a LINE on a layer matching no common pattern adds 1 to tLine and
  // 1 to cOther.
  int c = FirstMatch(patterns.common, upperLayer);
  if (c >= 0)
    ++n.c[c];
  else
    ++n.cOther;
  return true;
}

}  // namespace

const char* ContextMenuForSelection(const AdsName& set) {
  if (!patterns.built) BuildPatterns();
  ContextCounts counts;
  for (const AdsName& entity : SelectionMembers(set)) {
    ResBuf* data = acdbEntGet(entity);
    if (!data) continue;
    HostString type, layer;
    for (const ResBuf* item = data; item; item = item->next) {
      if (item->type == 0 && item->value.string) type = item->value.string;
      if (item->type == 8 && item->value.string) layer = HostUpper(item->value.string);
    }
    acutRelRb(data);
    // Viewports are passed over without counting. An empty selection leaves every count at zero,
    // for which ChooseContextMenu gives nullptr.
    if (type == HostFromUtf8("VIEWPORT")) continue;
    if (!CountEntity(type, layer, counts)) return nullptr;
  }
  return ChooseContextMenu(counts, ProductKind == 5);
}

void ReleaseContextLayerPatterns() { patterns = ContextLayerPatterns(); }
