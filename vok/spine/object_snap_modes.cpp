/*
 * Changes OSMODE for commands and remembers the user's value in SavedOsmode at the first change. A
 * restore (mode -1) writes that value back and forgets it.
 */
#include "vok/spine/object_snap_modes.h"

#include "platform/host/views/sysvars.h"

int16_t SavedOsmode = -1;

namespace {

HostString OsmodeName() { return HostFromUtf8("OSMODE"); }

int16_t ReadOsmode() {
  ResBuf value;
  // A failed read or a value that is not a short counts as 0.
  if (acedGetVar(OsmodeName(), &value) != RTNORM) return 0;
  return value.type == RTSHORT ? value.value.integer : 0;
}

void WriteOsmode(int16_t mode) {
  ResBuf value;
  value.type = RTSHORT;
  value.value.integer = mode;
  acedSetVar(OsmodeName(), &value);
}

}  // namespace

int16_t ChangeOsmode(int16_t mode, int16_t clearBits) {
  if (mode == -1) {
    if (SavedOsmode == -1) return -1;
    const int16_t restored = SavedOsmode;
    WriteOsmode(restored);
    SavedOsmode = -1;
    return restored;
  }
  const int16_t current = ReadOsmode();
  if (SavedOsmode == -1) SavedOsmode = current;
  int16_t next;
  if (mode == -2) {
    next = static_cast<int16_t>(current & ~OsmodeSuspended);
  } else if (mode == -3) {
    next = static_cast<int16_t>(current | OsmodeSuspended);
  } else {
    const int16_t base = SavedOsmode;
    // For example, a saved 0x0025 with mode 0x0200 and clearBits 0x0001 gives (0x0025 | 0x0200) &
    // ~0x0001 = 0x0224.
    next = base >= OsmodeSuspended && mode != 0 ? mode : static_cast<int16_t>((base | mode) & ~clearBits);
  }
  // When the value would not change, nothing is written and -1 is answered, but SavedOsmode stays
  // set.
  if (next == current) return -1;
  WriteOsmode(next);
  return next;
}
