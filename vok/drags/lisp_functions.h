#pragma once

// The LISP functions of tracked input, selection drags and the arc rubber band.
// The module's function table lists them.
#include "platform/host/resbuf.h"

// Tracked input, dragging selection sets and the arc rubber band.
int grread1(const ResBuf* args);
int dragm(const ResBuf* args);
int dragm1(const ResBuf* args);
int drags(const ResBuf* args);
int dragr(const ResBuf* args);
int xformss(const ResBuf* args);
int drag(const ResBuf* args);
