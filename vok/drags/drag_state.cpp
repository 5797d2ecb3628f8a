// The drags' state is kept here, below the drags themselves, because the module
// forgets grread1's temporary point when a drawing closes.
#include "vok/drags/drag_state.h"

DragState Drag;

void ForgetTrackPoint() { Drag.trackPoint = AdsName{}; }
