/*
 * Picks a menu alias from selection counts by testing fixed rules in order; the first rule that
 * holds wins.
 */
#include "vok/spine/editor/context_menu_choice.h"

#include <initializer_list>

const char* ChooseContextMenu(const ContextCounts& n, bool electrical) {
  // L counts the distinct common slots present, with cOther as one slot. T counts the distinct
  // types among the six, leaving polylines out.
  int L = n.cOther != 0;
  for (int count : n.c) L += count != 0;
  int T = 0;
  for (int count : {n.tLine, n.tArc, n.tDim, n.tIns, n.tText, n.tSolid}) T += count != 0;
  if (L == 0 && T == 0) return nullptr;
  const int* e = n.e;
  const int* c = n.c;
  if (electrical) {
    if ((e[3] && (n.tPoly || n.tIns || n.tLine)) || (e[0] && n.tPoly)) return "P=vok.twtool";
    if (e[0] && (n.tLine || n.tArc) && e[0] > e[1]) return "P=vok.wrtool";
    if ((e[1] && n.tIns) || (e[4] && (n.tLine || n.tArc))) return "P=vok.eqtool";
    if (e[2] && n.tIns) return "P=vok.eltool";
    if (e[5] && n.tIns) return "P=vok.tmtool";
  }
  if (c[0] && !c[6] && !c[4] && !c[7]) return "P=vok.wltool";
  if (n.tDim && T == 1) return "P=vok.dmtool";
  if (n.tText && T == 1) return "P=vok.txttool";
  if (!n.tArc && !n.tDim && !n.tIns && !n.tSolid && !n.tPoly &&
      (((c[7] || c[8]) && L == 1) || (c[7] && c[8] && L == 2)))
    return "P=vok.tbltool";
  // Holds when every counted layer is in C3, C4 or C8. Lines all on C3 give dottool, while lines
  // on both C3 and C4 (L is 2) give axitool.
  if (!n.cOther && !c[0] && !c[1] && !c[2] && !c[5] && !c[6] && !c[7])
    return c[3] && L == 1 ? "P=vok.dottool" : "P=vok.axitool";
  if (n.tIns && c[5] && L == 1) return "P=vok.zbtool";
  if (n.tIns && T == 1 && L == 1) return c[1] ? "P=vok.wdtool" : c[2] ? "P=vok.coltool" : nullptr;
  if (n.tSolid && T == 1) return "P=vok.sldtool";
  return nullptr;
}
