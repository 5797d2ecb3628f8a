// The current view as a rectangle in display coordinates, and the functions that
// keep the drawing in view: zoome, zoomw, pouts and svrsview.
#include <algorithm>
#include <cmath>

#include "platform/host/commands/commands.h"
#include "platform/host/database/entities.h"
#include "vok/drafting/lisp_functions.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/coordinate_systems.h"
#include "vok/spine/system_variables.h"

namespace {

using enum CoordinateSystem;

// A point the host cannot convert stays as it is.
void Trans(const double in[3], CoordinateSystem from, CoordinateSystem to, double out[3]) {
  if (!TransPoint(in, from, to, out)) std::copy(in, in + 3, out);
}

// Answers 0.05 times the larger half side: the margin zoome keeps around the extents.
double CurrentViewWindow(double lowerLeft[3], double upperRight[3]) {
  // h is half of VIEWSIZE, the view height; the half width w follows from the screen's aspect in
  // VSMIN and VSMAX. Example: VIEWSIZE 100 on a 2:1 screen gives h 50, w 100 and a margin of 5.
  const double h = RealVar("VIEWSIZE") * 0.5;
  double vsmin[3], vsmax[3], min[3], max[3], centre[3], c[3];
  PointVar("VSMIN", vsmin);
  PointVar("VSMAX", vsmax);
  Trans(vsmin, Ucs, Display, min);
  Trans(vsmax, Ucs, Display, max);
  const double w = (max[0] - min[0]) * h / (max[1] - min[1]);
  PointVar("VIEWCTR", centre);
  Trans(centre, Ucs, Display, c);
  lowerLeft[0] = c[0] - w;
  lowerLeft[1] = c[1] - h;
  upperRight[0] = c[0] + w;
  upperRight[1] = c[1] + h;
  lowerLeft[2] = upperRight[2] = 0;
  return 0.05 * std::max(h, w);
}

// All eight corners of the extents box are converted, since under a turned view any of them can be
// the extreme; z is set to 0.
void DisplayExtents(double min[3], double max[3]) {
  double lo[3], hi[3];
  PointVar("EXTMIN", lo);
  PointVar("EXTMAX", hi);
  min[0] = min[1] = HUGE_VAL;
  max[0] = max[1] = -HUGE_VAL;
  min[2] = max[2] = 0;
  for (int corner = 0; corner < 8; ++corner) {
    const double world[3] = {corner & 1 ? hi[0] : lo[0], corner & 2 ? hi[1] : lo[1], corner & 4 ? hi[2] : lo[2]};
    double d[3];
    Trans(world, World, Display, d);
    for (int i = 0; i < 2; ++i) {
      min[i] = std::min(min[i], d[i]);
      max[i] = std::max(max[i], d[i]);
    }
  }
}

// Sends a window zoom to the display-coordinate rectangle widened by the margin.
void ZoomWindow(const double lo[3], const double hi[3], double margin) {
  // The widened corners go back to UCS because the zoom command takes UCS points.
  const double a[3] = {lo[0] - margin, lo[1] - margin, 0}, b[3] = {hi[0] + margin, hi[1] + margin, 0};
  std::array<double, 3> first, second;
  Trans(a, Display, Ucs, first.data());
  Trans(b, Display, Ucs, second.data());
  acedCommand({{RTSTR, HostFromUtf8(".zoom")}, {RTSTR, HostFromUtf8("w")}, {RT3DPOINT, first}, {RT3DPOINT, second}});
}

// Points on an edge count as inside.
bool Inside(const double p[3], const double lo[3], const double hi[3]) {
  return lo[0] <= p[0] && p[0] <= hi[0] && lo[1] <= p[1] && p[1] <= hi[1];
}

// Five views, shared by all drawings; a slot never saved has the size 0.
struct SavedView {
  double size = 0;
  double centre[3] = {0, 0, 0};
};
SavedView SavedViews[5];

}  // namespace

// Nothing is done in an empty drawing or when the extents already lie in the view; the result is T
// only when it zoomed.
int zoome(const ResBuf*) {
  AdsName last;
  if (acdbEntLast(last) != RTNORM) return acedRetNil();
  double emin[3], emax[3], vmin[3], vmax[3];
  DisplayExtents(emin, emax);
  const double margin = CurrentViewWindow(vmin, vmax);
  if (emin[0] >= vmin[0] && emin[1] >= vmin[1] && vmax[0] >= emax[0] && vmax[1] >= emax[1]) return acedRetNil();
  ZoomWindow(emin, emax, margin);
  return acedRetT();
}

int zoomw(const ResBuf* args) {
  ArgReader in(args);
  double p1[3], p2[3];
  if (!in.Point(p1) || !in.Point(p2)) return acedRetNil();
  double d1[3], d2[3];
  Trans(p1, Ucs, Display, d1);
  Trans(p2, Ucs, Display, d2);
  const double lo[3] = {std::min(d1[0], d2[0]), std::min(d1[1], d2[1]), 0};
  const double hi[3] = {std::max(d1[0], d2[0]), std::max(d1[1], d2[1]), 0};
  // Example: a window 200 by 100 gets a margin of 20.
  const double margin = 0.1 * std::max(hi[0] - lo[0], hi[1] - lo[1]);
  // A window of no size would leave the host asking for its other corner.
  if (margin > 0) ZoomWindow(lo, hi, margin);
  return acedRetNil();
}

// Takes one or two UCS points; when any of them lies outside the view, REGENMODE is set to 1 and T
// is returned.
int pouts(const ResBuf* args) {
  ArgReader in(args);
  double p1[3], p2[3];
  if (!in.Point(p1)) return acedRetNil();
  const bool second = !in.AtEnd();
  if (second && !in.Point(p2)) return acedRetNil();
  double vmin[3], vmax[3], d[3];
  CurrentViewWindow(vmin, vmax);
  Trans(p1, Ucs, Display, d);
  bool outside = !Inside(d, vmin, vmax);
  if (second) {
    Trans(p2, Ucs, Display, d);
    outside = outside || !Inside(d, vmin, vmax);
  }
  if (!outside) return acedRetNil();
  SetShortVar("REGENMODE", 1);
  return acedRetT();
}

// A first argument of nil restores, while T or none saves; the optional slot is 0 to 4. Restoring
// a slot never saved does nothing; otherwise it zooms to the saved centre and height.
int svrsview(const ResBuf* args) {
  ArgReader in(args);
  bool save = true;
  if (in.Type(RTNIL)) save = false;
  else in.Type(RTT);
  int slot = 0;
  if (!in.AtEnd() && !in.Clamped(0, 4, slot)) return acedRetNil();
  SavedView& view = SavedViews[slot];
  if (save) {
    view.size = RealVar("VIEWSIZE");
    PointVar("VIEWCTR", view.centre);
  } else if (view.size > 0) {
    acedCommand({{RTSTR, HostFromUtf8(".zoom")},
                 {RTSTR, HostFromUtf8("_c")},
                 {RTPOINT, std::array<double, 3>{view.centre[0], view.centre[1], 0}},
                 {RTREAL, view.size}});
  }
  return acedRetNil();
}
