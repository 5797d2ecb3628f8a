#pragma once

// The LISP functions of picking, selection, the intersection snap, point input and pick memory.
// The module's function table lists them.
#include "platform/host/resbuf.h"

// Picking, selection, the intersection snap and point input.
int gete(const ResBuf* args);
int gete0(const ResBuf* args);
int gete1(const ResBuf* args);
int pickss(const ResBuf* args);
int vr_ssext(const ResBuf* args);
int snpinters(const ResBuf* args);
int getinters(const ResBuf* args);
int getspt(const ResBuf* args);
int osnap1(const ResBuf* args);
int vk_down(const ResBuf* args);
int mspick(const ResBuf* args);

// Pick memory.
int p_12(const ResBuf* args);
