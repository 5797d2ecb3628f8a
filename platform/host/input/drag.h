#pragma once

#include "platform/host/resbuf.h"

// Dragging a selection set with the cursor. Every cursor sample goes to the
// sample function with the point (UCS) and a matrix to fill, which starts as the
// identity: 4 × 4, rows first, a world point transformed as a column vector. An
// answer of RTNORM shows the set transformed by the matrix and the drag goes on;
// any other answer ends it.
using DragSampleFunction = int (*)(const double point[3], double matrix[4][4]);

// Cursor shapes of a drag.
enum DragCursor : int { kDragCursorNormal = 0, kDragCursorNone = 1, kDragCursorSelect = 2 };

// Window messages met between samples go to the window-message filters. The drag
// answers RTNORM with the picked point (UCS) in result, RTNONE for Enter or a
// right click, RTKWORD for a keyword and RTSTR for other text (the input call
// acedGetInput then answers it), RTREJ when the sample function ended the drag and
// RTCAN when the user cancelled (in a batch run an empty queue cancels). A
// non-empty prompt is printed first; the set is neither moved nor checked.
HOST_API int acedDragGen(const AdsName& set, HostStringView prompt, int cursor, DragSampleFunction sample,
                         double result[3]);
