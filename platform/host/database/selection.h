#pragma once

#include <cstdint>

#include "platform/host/resbuf.h"

// Selection sets. A set lives while a native reference or LISP holds it:
// acedSSFree drops the native reference only, so a set that LISP still holds
// stays valid.

// Modes: "X" every entity (filter only), "W" inside the window p1-p2, "C" inside
// or crossing it (neither takes what is not drawn: entity_hits.h), "I" the
// implied selection. filter: DXF groups, with -4
// operators ("<AND" "AND>" "<OR" "OR>" "<XOR" "XOR>" "<NOT" "NOT>" and relational
// tests before a group); texts match as wildcards. RTERROR when nothing is found.
HOST_API int acedSSGet(HostStringView mode, const double* p1, const double* p2, const ResBuf* filter,
                       AdsName& set);
// Adds an entity to a set; without a set a new one is made; without an entity
// too, an empty new set.
HOST_API int acedSSAdd(const AdsName* entity, const AdsName* set, AdsName& result);
HOST_API int acedSSDel(const AdsName& entity, const AdsName& set);
HOST_API int acedSSLength(const AdsName& set, std::int32_t& length);
HOST_API int acedSSName(const AdsName& set, std::int32_t index, AdsName& entity);
// The member's selection information: (method name ...), method 0 for sets made
// without picking.
HOST_API int acedSSNameX(ResBuf** info, const AdsName& set, std::int32_t index);
HOST_API int acedSSFree(const AdsName& set);
// The implied (pick-first) selection.
HOST_API int acedSSSetFirst(const AdsName* pickSet, const AdsName* gripSet);
HOST_API int acedSSGetFirst(ResBuf** gripSet, ResBuf** pickSet);
// Transforms every entity of the set at once by a 4 × 4 matrix (rows first, world
// points as column vectors): its points, and for a turn and uniform scale in the
// XY plane its radius or height and its angles.
HOST_API int acedXformSS(const AdsName& set, const double matrix[4][4]);
