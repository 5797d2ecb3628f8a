#pragma once

#include "platform/host/export.h"

// The host's point helpers (the direction angle is in transforms.h).

// The point at that distance from p in that direction of the XY plane; z of p.
HOST_API void acutPolar(const double p[3], double angle, double distance, double result[3]);
// Distance of two points in 3D.
HOST_API double acutDistance(const double p[3], const double q[3]);
// Intersection of line a1-a2 with line b1-b2 in the XY plane; z along line a.
// teston non-zero: only where it lies on both segments, within a parameter of
// 1e-10 beyond either end. RTNORM when found; RTERROR for parallel or coincident
// lines (directions whose cross product is within 1e-10 of their lengths' product)
// and for a line given by two equal points.
HOST_API int acdbInters(const double a1[3], const double a2[3], const double b1[3], const double b2[3],
                        int teston, double result[3]);
