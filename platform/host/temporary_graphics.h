#pragma once

#include <string>
#include <vector>

#include "platform/host/export.h"

// Temporary vectors drawn over the drawing (in XOR, so drawing one again removes
// it); the stand-in records them for tests.
// Points in the UCS; colour -1 draws XOR; highlight non-zero draws highlighted.
HOST_API int acedGrDraw(const double from[3], const double to[3], int colour, int highlight);
