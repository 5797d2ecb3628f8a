#pragma once

#include "platform/host/resbuf.h"

// Object snap of a point (UCS) by mode words joined by commas: "endp", "mid",
// "cen", "nod", "qua", "int", "ins", "per" and "tan" (from LASTPOINT), "nea";
// "qui" and other words add no points. The host looks at the LINE, ARC, CIRCLE,
// POINT, LWPOLYLINE, POLYLINE, INSERT and TEXT entities that cross the APERTURE
// square around the point on the screen; of their snap points inside that square
// (a centre counts wherever it lies) the nearest to the point wins. RTNORM with result (UCS); RTERROR when none.
HOST_API int acedOsnap(const double point[3], HostStringView modes, double result[3]);
