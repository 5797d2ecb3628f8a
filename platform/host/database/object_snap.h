#pragma once

#include "platform/host/resbuf.h"

// Object snap of a point (UCS) by mode words joined by commas: "endp", "mid",
// "cen", "nod", "qua", "int", "ins", "per" and "tan" (from LASTPOINT), "nea";
// "qui" and other words add no points. The host looks at what is drawn across the
// APERTURE square around the point on the screen, as a pick meets it (entity_hits.h):
// lines, arcs, circles, points, polylines and texts, of the drawing or of blocks
// where their references place them, and the insertion point of a reference met;
// of their snap points inside that square (a centre counts wherever it lies) the
// nearest to the point wins. RTNORM with result (UCS); RTERROR when none.
HOST_API int acedOsnap(const double point[3], HostStringView modes, double result[3]);
