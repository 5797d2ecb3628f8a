/*
 * Implements ZoomAtCursor. It reads the current view from system variables, builds a ViewRecord
 * scaled by the factor about the drawing point under a view pixel, and makes it current in the
 * current viewport. While certain commands run it answers true without zooming, and for some
 * drawing commands it refuses only when FitsVirtualScreen rejects the new view. With keepPoint
 * false, the system cursor is moved onto the point afterwards.
 */
#include <cmath>

#include "platform/host/views/sysvars.h"
#include "platform/host/views/views.h"
#include "vok/spine/coordinate_systems.h"
#include "vok/spine/editor/editor_input_state.h"
#include "vok/spine/editor/main_message_filter.h"
#include "vok/spine/system_variables.h"

namespace {

// Limits that keep a new view inside the host's virtual screen: a margin just below
// half of it, and the largest ratio of virtual screen to view.
constexpr double VirtualScreenMargin = 0.499;
constexpr double VirtualScreenRatioLimit = 3900000.0;

using enum CoordinateSystem;

bool IsOneOf(const HostString& name, std::initializer_list<const char*> list) {
  for (const char* item : list)
    if (HostEqualNoCase(name, HostFromUtf8(item))) return true;
  return false;
}

// Whether a view of the given centre (display coordinates) and height stays
// inside the virtual screen; false also in a UCS that is not the world.
bool FitsVirtualScreen(const double centre[3], double height) {
  double ones[3] = {1, 1, 1}, inWorld[3];
  // A vector ignores translation, so a UCS only moved from the world origin passes. Any rotation
  // or scaling of the axes fails.
  if (!TransVector(ones, Ucs, World, inWorld) || inWorld[0] != 1 || inWorld[1] != 1 || inWorld[2] != 1) return false;
  double low[3], high[3], lowD[3], highD[3], u[3];
  PointVar("VSMIN", low);
  PointVar("VSMAX", high);
  if (!TransPoint(low, Ucs, Display, lowD) || !TransPoint(high, Ucs, Display, highD) ||
      !TransPoint(centre, Display, Ucs, u))
    return false;
  double midX = (lowD[0] + highD[0]) / 2, midY = (lowD[1] + highD[1]) / 2;
  double w = std::fabs(highD[0] - lowD[0]), ht = std::fabs(highD[1] - lowD[1]);
  // Take a virtual screen of 1000 by 500 and a centre 400 right of its middle, with a height of
  // 200. The half sizes are 200 wide and 100 high, and 0.499*1000 = 499 < 400+200, so the view
  // fails. A half height below 500/3900000 also fails.
  double halfHeight = height * 0.5, halfWidth = halfHeight * w / ht;
  return !(VirtualScreenMargin * w < std::fabs(u[0] - midX) + halfWidth ||
           VirtualScreenMargin * ht < std::fabs(u[1] - midY) + halfHeight || ht / halfHeight > VirtualScreenRatioLimit);
}

}  // namespace

bool ZoomAtCursor(int x, int y, double factor, bool keepPoint) {
  // Bit 1 of VIEWMODE means perspective.
  bool perspective = ShortVar("VIEWMODE") & 1;
  double h = RealVar("VIEWSIZE");
  int cvport = ShortVar("CVPORT");
  double p[3];
  // A pixel that cannot be converted still answers true, so the message is consumed.
  if (acedCoordFromPixelToWorld(cvport, x, y, p) != RTNORM) return true;
  ViewRecord view;
  double target[3];
  PointVar("TARGET", target);
  TransPoint(target, Ucs, World, view.target);
  view.twist = RealVar("VIEWTWIST");
  view.perspective = perspective;
  view.height = h;
  if (!perspective) {
    double direction[3];
    PointVar("VIEWDIR", direction);
    TransVector(direction, Ucs, World, view.direction);
  }
  double centre[3] = {p[0], p[1], 0};
  if (keepPoint) {
    double ctr[3], v[3];
    PointVar("VIEWCTR", ctr);
    TransPoint(ctr, Ucs, Display, v);
    // The new centre is V+(P-V)(1-factor). With V=(0,0), P=(10,0) and factor 1.6, the centre is
    // (-6,0): P lies 16 from it in a view 1.6 times taller, so it keeps its place on screen.
    double dx = p[0] - v[0], dy = p[1] - v[1], dz = -v[2];
    double k = 1 - factor;  // |VQ| x (1 - factor) along VQ
    centre[0] = v[0] + dx * k;
    centre[1] = v[1] + dy * k;
    centre[2] = v[2] + dz * k;
  }
  if (InputState.commandDepth != 0 && !perspective) {
    HostString running = TextVar("CMDNAMES");
    // CMDNAMES is compared whole, so a nested name such as "LINE'ZOOM" matches none of these
    // lists.
    if (IsOneOf(running, {"PLOT"}) || (IsOneOf(running, {"MOVE", "COPY"}) && cvport == 1)) return true;
    if (IsOneOf(running, {"PLINE", "OFFSET", "MLINE", "XLINE", "RAY", "RECTANG", "SPLINE", "POLYGON", "3DPOLY",
                          "MTEXT", "LEADER"}) &&
        !FitsVirtualScreen(centre, factor * h))
      return true;
  }
  // In perspective, the height stays and the view direction is scaled by the factor.
  if (perspective) {
    double direction[3], world[3];
    PointVar("VIEWDIR", direction);
    TransVector(direction, Ucs, World, world);
    for (int i = 0; i < 3; ++i) view.direction[i] = factor * world[i];
  } else {
    view.height = factor * h;
  }
  view.centre[0] = centre[0];
  view.centre[1] = centre[1];
  acedSetCurrentView(view, cvport);
  if (!keepPoint) {
    double world[3];
    int px = 0, py = 0;
    win::WindowPoint screen;
    // The cursor goes to the pixel where the point lands in the new view.
    if (TransPoint(p, Display, World, world) && acedCoordFromWorldToPixel(cvport, world, px, py) == RTNORM) {
      screen = {px, py};
      if (win::ClientToScreen(acedGetAcadDwgView(), screen)) win::SetCursorPos(screen.x, screen.y);
    }
  }
#if HOST_GEN == 15
  if (ShortVar("GRIDMODE") != 0) {
    // The character and the backspace leave the command line's text as it was.
    win::PostMessage(acedGetAcadDockCmdLine(), win::WM_CHAR, 'A', 0);
    win::PostMessage(acedGetAcadDockCmdLine(), win::WM_CHAR, 0x08, 0);
  }
#endif
  return true;
}
