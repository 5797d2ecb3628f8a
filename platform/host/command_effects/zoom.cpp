// ZOOM at the command line: Window (two corners), Center (a point and a height)
// and Extents (the drawing's extents, which it also stores in EXTMIN and EXTMAX);
// Enter ends it without a change.
#include <algorithm>
#include <cmath>

#include "platform/host/command_effects/command_engine.h"
#include "platform/host/database/extents.h"
#include "platform/host/database/transforms.h"
#include "platform/host/views/sysvars.h"

namespace {

// The codes that acedTrans takes as RTSHORT system selectors: 0 is world, 1 is UCS and 2 is
// display.
enum CoordinateSystem : short { World = 0, Ucs = 1, Display = 2 };

// Converts a point, not a displacement, since the displacement flag is 0. If acedTrans does not
// answer RTNORM, out is a copy of in, so callers always get a usable point.
void Transform(const double in[3], short from, short to, double out[3]) {
  ResBuf a, b;
  a.type = b.type = RTSHORT;
  a.value.integer = from;
  b.value.integer = to;
  if (acedTrans(in, &a, &b, 0, out) != RTNORM) std::copy(in, in + 3, out);
}

// Shows the display-coordinate rectangle whole, centred in the view.
void ShowDisplayWindow(const double lo[2], const double hi[2]) {
  double screen[3];
  CommandPointVar("SCREENSIZE", screen);
  // Width over height of the screen; a zero or negative screen height falls back to 1.
  const double aspect = screen[1] > 0 ? screen[0] / screen[1] : 1;
  // Picks the view height so that both the rectangle's height and its width fit. On an 800×400
  // screen the aspect is 2, so a rectangle 10 wide and 3 tall needs max(3, 10/2) = 5.
  const double height = std::max(hi[1] - lo[1], (hi[0] - lo[0]) / aspect);
  // A rectangle with no size, or a NaN height, leaves the view as it is; the negated test also
  // catches NaN.
  if (!(height > 0)) return;
  // The centre is taken in display coordinates, but VIEWCTR is stored in world coordinates.
  const double centre[3] = {(lo[0] + hi[0]) / 2, (lo[1] + hi[1]) / 2, 0};
  double world[3];
  Transform(centre, Display, World, world);
  SetCommandVar("VIEWSIZE", height);
  SetCommandVar("VIEWCTR", world);
}

// The corners arrive as UCS points. Sorting them into lo and hi lets the two corners be picked in
// any order.
void ZoomWindow(const double a[3], const double b[3]) {
  double da[3], db[3];
  Transform(a, Ucs, Display, da);
  Transform(b, Ucs, Display, db);
  const double lo[2] = {std::min(da[0], db[0]), std::min(da[1], db[1])};
  const double hi[2] = {std::max(da[0], db[0]), std::max(da[1], db[1])};
  ShowDisplayWindow(lo, hi);
}

// The extents go into EXTMIN and EXTMAX; a drawing without entities gets the
// host's empty box (1e20 above -1e20) and keeps its view.
void ZoomExtents() {
  AcDbExtents extents;
  if (extents.addBlockExt(HostFromUtf8("*Model_Space")) != RTNORM || !extents.valid) {
    const double none[3] = {1e20, 1e20, 1e20}, negative[3] = {-1e20, -1e20, -1e20};
    SetCommandVar("EXTMIN", none);
    SetCommandVar("EXTMAX", negative);
    return;
  }
  const double* lo = extents.minPoint;
  const double* hi = extents.maxPoint;
  SetCommandVar("EXTMIN", lo);
  SetCommandVar("EXTMAX", hi);
  // Starting from ±HUGE_VAL lets the first projected corner set both bounds.
  double dlo[2] = {HUGE_VAL, HUGE_VAL}, dhi[2] = {-HUGE_VAL, -HUGE_VAL};
  for (int corner = 0; corner < 8; ++corner) {
    // Bit 0 of corner picks x, bit 1 picks y and bit 2 picks z; corner 5 (binary 101) is (hi x, lo
    // y, hi z). Projecting all eight corners bounds the box in any view direction.
    const double world[3] = {corner & 1 ? hi[0] : lo[0], corner & 2 ? hi[1] : lo[1], corner & 4 ? hi[2] : lo[2]};
    double display[3];
    Transform(world, World, Display, display);
    for (int i = 0; i < 2; ++i) {
      dlo[i] = std::min(dlo[i], display[i]);
      dhi[i] = std::max(dhi[i], display[i]);
    }
  }
  ShowDisplayWindow(dlo, dhi);
}

// Each co_await waits for the next answer of a command call. An unknown keyword is refused and the
// option is asked for again, while an empty answer ends the command with no change.
CommandTask Zoom(CommandPrompts& prompts) {
  for (;;) {
    const CommandAnswer option = co_await prompts.Next();
    if (option.Empty()) co_return;
    if (option.Is("Window")) {
      double corners[2][3];
      for (auto& corner : corners) {
        CommandAnswer point = co_await prompts.Next();
        // The prompt is repeated until the answer is a point.
        while (!point.Point(corner)) {
          CommandPrompts::Refuse("Point or option keyword required.");
          point = co_await prompts.Next();
        }
      }
      ZoomWindow(corners[0], corners[1]);
      co_return;
    }
    if (option.Is("Center")) {
      double centre[3];
      CommandAnswer point = co_await prompts.Next();
      while (!point.Point(centre)) {
        CommandPrompts::Refuse("Point or option keyword required.");
        point = co_await prompts.Next();
      }
      // The current VIEWSIZE is the default, so an empty answer keeps the present height. A
      // non-number or a height of zero or below is refused.
      double height = CommandRealVar("VIEWSIZE");
      CommandAnswer size = co_await prompts.Next();
      while (!size.Empty() && !(size.Number(height) && height > 0)) {
        CommandPrompts::Refuse("Requires a positive number.");
        size = co_await prompts.Next();
      }
      double world[3];
      Transform(centre, Ucs, World, world);
      SetCommandVar("VIEWCTR", world);
      SetCommandVar("VIEWSIZE", height);
      co_return;
    }
    if (option.Is("Extents")) {
      ZoomExtents();
      co_return;
    }
    CommandPrompts::Refuse("Invalid option keyword.");
  }
}

// Registers ZOOM while static objects are initialised. The true flag makes it transparent, so
// "'ZOOM" can run inside another command.
const bool defined = (HostDefineCommand("ZOOM", Zoom, true), true);

}  // namespace
