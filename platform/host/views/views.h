#pragma once

#include "platform/host/resbuf.h"

// The current view of the drawing view. A pixel (x right, y down, from the view's
// top left corner) stands for a point in display coordinates: the view's centre
// (VIEWCTR) lies in the middle of SCREENSIZE and VIEWSIZE drawing units span its
// height; the display system carries the view's direction and twist. The stand-in
// keeps one view per drawing, so every viewport number answers for it. TARGET,
// VIEWDIR and VIEWCTR are kept in world coordinates, so the view stays where it is
// when the UCS changes; getvar answers them in the UCS.

// The display-coordinate point of a pixel (z = 0).
HOST_API int acedCoordFromPixelToWorld(int viewport, int x, int y, double result[3]);
// The pixel nearest to a world point.
HOST_API int acedCoordFromWorldToPixel(int viewport, const double world[3], int& x, int& y);

// A view to make current: centre in display coordinates of the new view, target
// and direction in world coordinates.
struct ViewRecord {
  double centre[2] = {0, 0};
  double height = 1;
  double width = 1;
  double target[3] = {0, 0, 0};
  double direction[3] = {0, 0, 1};
  double twist = 0;
  bool perspective = false;
  bool paperSpace = false;
};
// Sets TARGET, VIEWDIR, VIEWTWIST, VIEWSIZE, VIEWCTR and bit 0 of VIEWMODE.
HOST_API int acedSetCurrentView(const ViewRecord& view, int viewport);
