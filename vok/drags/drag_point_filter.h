#pragma once

// Filters one UCS point: ortho or polar tracking, the coordinate text and the
// rubber line, by the drag state's switches. in may be moved by polar tracking;
// out may be in.
void DragPointFilter(double in[3], double out[3]);
