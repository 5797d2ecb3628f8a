#pragma once

// What a right-click selection holds, counted by entity type and by the layer
// pattern its layer matches, and the product menu that fits it.
struct ContextCounts {
  int tLine = 0, tArc = 0, tDim = 0, tIns = 0, tText = 0, tSolid = 0, tPoly = 0;
  int e[6] = {};  // electrical layer patterns E0-E5
  int c[9] = {};  // common layer patterns C0-C8
  int cOther = 0;  // layers that match no common pattern
};

// The menu alias ("P=vok.wltool" ...) that the counts choose, or nullptr for no
// product menu. The electrical rules apply only when electrical is set.
const char* ChooseContextMenu(const ContextCounts& n, bool electrical);
