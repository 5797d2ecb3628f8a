#pragma once

#include <string_view>
#include <vector>

#include "platform/host/resbuf.h"
#include "platform/host/text.h"

// Layer codes: short codes that stand for layer names and colours, read from
// "layerdef.dat", and the templates that name layers by code.
struct LayerCodeRecord {
  HostString code;
  HostString name;    // upper case, at most 15 units
  HostString colour;  // at most 3 units; "7" after code and name only; empty after a code alone
};

struct LayerCodeTable {
  std::vector<LayerCodeRecord> records;
  std::size_t wallLineGroupEnd = 0;  // record after the wall-line group; 0 without one
  std::size_t groupBoundary = 0;     // records of the prefixed group
  HostString prefix;                 // at most 10 units
  short wallIndex = 0;               // survives reloads
};

extern LayerCodeTable LayerCodes;

// Replaces the table's contents (not the wall index) from the file's bytes (code page 936).
void ParseLayerCodes(std::string_view bytes, LayerCodeTable& table);
// Loads "layerdef.dat" from the support path; a missing file keeps the table.
void LoadLayerCodes();
// Expands a template; mode 0 all wall-line layers, 1 the chosen one, 2 the first.
// colour, when given, receives the colour text ("7" unless a code sets it).
HostString ExpandLayerCodes(HostStringView layerTemplate, HostString* colour, int mode,
                            const LayerCodeTable& table = LayerCodes);

// The layer-code functions of LISP.
int getlyr(const ResBuf* args);
int glayer(const ResBuf* args);
int gcolor(const ResBuf* args);
int setwall(const ResBuf* args);
