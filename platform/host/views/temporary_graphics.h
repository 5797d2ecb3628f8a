#pragma once

#include <string>
#include <vector>

#include "platform/host/text.h"

// Temporary vectors drawn over the drawing (in XOR, so drawing one again removes
// it); the stand-in records them for tests.
// Points in the UCS; colour -1 draws XOR; highlight non-zero draws highlighted.
HOST_API int acedGrDraw(const double from[3], const double to[3], int colour, int highlight);
// Writes a text into a field of the screen: box -2 is the coordinate field of the
// status line, -1 the mode field, 0 and up the screen-menu boxes.
HOST_API int acedGrText(int box, HostStringView text, int highlight);
