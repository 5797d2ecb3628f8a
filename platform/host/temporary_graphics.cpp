/*
 * Records each acedGrDraw call instead of drawing it and always answers RTNORM. HostTakeGrDraws
 * hands the records over and empties the store.
 */
#include "platform/host/temporary_graphics.h"

#include "platform/host/host_control.h"
#include "platform/host/resbuf.h"

namespace {

std::vector<GrDrawRecord>& Drawn() {
  // Never destroyed, so the store stays usable during static destruction.
  static auto* drawn = new std::vector<GrDrawRecord>();
  return *drawn;
}

}  // namespace

int acedGrDraw(const double from[3], const double to[3], int colour, int highlight) {
  GrDrawRecord record{{from[0], from[1], from[2]}, {to[0], to[1], to[2]}, colour, highlight};
  Drawn().push_back(record);
  return RTNORM;
}

std::vector<GrDrawRecord> HostTakeGrDraws() {
  std::vector<GrDrawRecord> taken;
  taken.swap(Drawn());
  return taken;
}
