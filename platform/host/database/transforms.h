#pragma once

// Implemented in coordinate_transforms.cpp.
#include "platform/host/resbuf.h"

// Coordinate systems: from/to are RTSHORT 0 world, 1 UCS, 2 display, 3 paper
// display; RTENAME an entity's own system; RT3DPOINT the system of that
// extrusion direction (the arbitrary-axis rule). disp nonzero: a displacement.
HOST_API int acedTrans(const double point[3], const ResBuf* from, const ResBuf* to, int disp,
                       double result[3]);
// The direction angle of p1 to p2 in the XY plane.
HOST_API double acutAngle(const double p1[3], const double p2[3]);
