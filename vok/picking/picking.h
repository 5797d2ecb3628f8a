#pragma once

#include "platform/host/resbuf.h"

// What picking, selection and the intersection snap share.

// The world point of the pick that pre-selected the single entity gete0 found.
extern double PreselectedPickPoint[3];

// The square on the screen around a point (UCS) with the given half size in
// drawing units, as the lower-left and upper-right corners in the UCS: the
// half-size vector is taken from display coordinates to the UCS, so the square
// stays square on the screen in a twisted view too. Both corners keep the centre's z.
void PickBoxAround(double half, const double centre[3], double lower[3], double upper[3]);

// The layer pattern of a layer template (codes expanded, all wall-line layers),
// or "*" without one.
HostString LayerPattern(const HostString* layerTemplate);

// Crossing selection of the square around the point with the filter; RTNORM
// with the set, RTERROR when nothing is there.
int SelectAround(double half, const double centre[3], const ResBuf* filter, AdsName& set);

// Drawing units per pixel of the view: VIEWSIZE over the height of SCREENSIZE.
double UnitsPerPixel();
