#pragma once

// The LISP functions of drawing files and side databases.
// The module's function table lists them.
#include "platform/host/resbuf.h"

// Drawing files and side databases.
int dwgver(const ResBuf* args);
int blkvcvt(const ResBuf* args);
int hopendwg(const ResBuf* args);
int hopenblk(const ResBuf* args);
int flmodlayer(const ResBuf* args);
