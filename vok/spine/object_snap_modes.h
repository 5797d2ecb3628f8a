#pragma once

#include <cstdint>

// The running object-snap modes (OSMODE) as the product's commands change them.
// The first change remembers the user's modes in SavedOsmode; every later change
// is computed from that remembered value, and a restore writes it back.

// The user's OSMODE before the first change, -1 when nothing is remembered.
extern int16_t SavedOsmode;

// Bit of OSMODE that suspends the running snaps without losing them.
constexpr int16_t OsmodeSuspended = 0x4000;

// Mode -1 restores the remembered value; -2 clears the suspension bit; -3 sets it;
// any other mode is added to the remembered value with clearBits taken away (a
// remembered value that is suspended is replaced by a non-zero mode outright).
// Answers the value written to OSMODE, or -1 when nothing was written.
int16_t ChangeOsmode(int16_t mode, int16_t clearBits);
