/*
 * Converts between pixels of the drawing view and display coordinates, and makes a view current.
 * Everything goes through system variables: SCREENSIZE gives the pixel size, VIEWCTR the centre
 * and VIEWSIZE the height in drawing units. CurrentScale rereads them on each call, so a view set
 * by acedSetCurrentView shows in the next conversion.
 */
#include "platform/host/views/views.h"

#include <cmath>

#include "platform/host/database/transforms.h"
#include "platform/host/host_control.h"
#include "platform/host/host_state.h"
#include "platform/host/views/sysvars.h"
#include "platform/host/views/temporary_graphics.h"

namespace {

// False when the variable is not defined.
bool Var(const char* name, ResBuf& value) { return acedGetVar(HostFromUtf8(name), &value) == RTNORM; }

double RealVar(const char* name) {
  ResBuf value;
  // 0 when the variable is missing or not a real. A unitsPerPixel of 0 then makes world-to-pixel
  // conversion fail.
  return Var(name, value) && value.type == RTREAL ? value.value.real : 0;
}

// Goes through HostForceVar, so it writes read-only variables, defines missing ones and reports no
// failure.
void SetVar(const char* name, const ResBuf& value) { HostForceVar(HostFromUtf8(name), value); }

// The view's centre in display coordinates, its drawing units per pixel and the
// view's size in pixels.
struct Scale {
  double centre[3];
  double unitsPerPixel;
  double width, height;
};

bool CurrentScale(Scale& scale) {
  ResBuf screen, centre;
  // The height must be positive because it divides VIEWSIZE below. VIEWCTR arrives in the UCS from
  // acedGetVar, so it is converted from UCS to DCS.
  if (!Var("SCREENSIZE", screen) || !Var("VIEWCTR", centre) || screen.value.point[1] <= 0) return false;
  ResBuf ucs, dcs;
  ucs.type = dcs.type = RTSHORT;
  ucs.value.integer = 1;
  dcs.value.integer = 2;
  if (acedTrans(centre.value.point, &ucs, &dcs, 0, scale.centre) != RTNORM) return false;
  scale.width = screen.value.point[0];
  scale.height = screen.value.point[1];
  scale.unitsPerPixel = RealVar("VIEWSIZE") / scale.height;
  return true;
}

}  // namespace

int acedCoordFromPixelToWorld(int, int x, int y, double result[3]) {
  Scale s;
  if (!result || !CurrentScale(s)) return RTERROR;
  // Example: an 800 by 600 view, centre (10,20) and 0.5 units per pixel. Pixel (500,100) gives x =
  // 10 + 100*0.5 = 60 and y = 20 - (-200)*0.5 = 120. y is subtracted because pixels grow downward.
  result[0] = s.centre[0] + (x - s.width / 2) * s.unitsPerPixel;
  result[1] = s.centre[1] - (y - s.height / 2) * s.unitsPerPixel;
  result[2] = 0;
  return RTNORM;
}

int acedCoordFromWorldToPixel(int, const double world[3], int& x, int& y) {
  Scale s;
  if (!world || !CurrentScale(s) || s.unitsPerPixel <= 0) return RTERROR;
  ResBuf wcs, dcs;
  wcs.type = dcs.type = RTSHORT;
  wcs.value.integer = 0;
  dcs.value.integer = 2;
  double d[3];
  if (acedTrans(world, &wcs, &dcs, 0, d) != RTNORM) return RTERROR;
  // This inverts the pixel-to-world formulas and rounds to the nearest pixel.
  x = static_cast<int>(std::lround(s.width / 2 + (d[0] - s.centre[0]) / s.unitsPerPixel));
  y = static_cast<int>(std::lround(s.height / 2 - (d[1] - s.centre[1]) / s.unitsPerPixel));
  return RTNORM;
}

int acedSetCurrentView(const ViewRecord& view, int) {
  // Written as !(height > 0) so that NaN is refused as well.
  if (!(view.height > 0)) return RTERROR;
  // The host redraws the view: temporary vectors are gone.
  HostClearOverlay();
  HostSetView(view.target, view.direction, view.twist);
  ResBuf value;
  value.type = RTREAL;
  value.value.real = view.height;
  SetVar("VIEWSIZE", value);
  ResBuf mode;
  if (Var("VIEWMODE", mode) && mode.type == RTSHORT) {
    // Only bit 0 changes and the other bits are kept. When VIEWMODE is missing or not a short, it
    // is left alone.
    mode.value.integer = static_cast<short>((mode.value.integer & ~1) | (view.perspective ? 1 : 0));
    SetVar("VIEWMODE", mode);
  }
  ResBuf world, dcs;
  world.type = dcs.type = RTSHORT;
  world.value.integer = 0;
  dcs.value.integer = 2;
  double centre[3] = {view.centre[0], view.centre[1], 0};
  value.type = RT3DPOINT;
  // This runs after HostSetView, so the display coordinates are those of the new view. If it
  // fails, the view and VIEWSIZE have already been changed.
  if (acedTrans(centre, &dcs, &world, 0, value.value.point) != RTNORM) return RTERROR;
  SetVar("VIEWCTR", value);
  return RTNORM;
}
