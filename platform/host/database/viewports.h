#pragma once

#include "platform/host/resbuf.h"

// The viewports the host shows now, one list (id (lower-left) (upper-right)) each.
// Model space (TILEMODE 1): the tiled viewports, ids from 2, corners as fractions
// of the drawing view. A layout: the paper-space viewport (id 1, the whole view),
// then every VIEWPORT entity of the current layout (CTAB) by its id (group 69),
// with its corners in paper-space units. The caller releases the list.
HOST_API int acedVports(ResBuf** list);
