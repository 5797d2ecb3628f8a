#pragma once

#include "platform/host/text.h"

// Moves the point (UCS) to the nearest intersection of the lines, arcs and
// circles of the template's layers within the aperture, or to an end point,
// perpendicular foot or circle point of a single one, and answers it to LISP.
// base, when given, puts the snap in rubber-line mode: it looks along the line
// from base through the point. With the snap helpers off the point is answered
// unchanged.
int SnapToIntersection(const double point[3], const HostString* layerTemplate, const double* base);
