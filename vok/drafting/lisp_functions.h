#pragma once

// The LISP functions of the command bracket, layer states, views, temporary graphics, colours and dimension styles.
// The module's function table lists them.
#include "platform/host/resbuf.h"

// Command bracket and object-snap modes.
int begin(const ResBuf* args);
int end(const ResBuf* args);
int setosm(const ResBuf* args);

// Layer states, views and temporary graphics.
int savlyr(const ResBuf* args);
int reslyr(const ResBuf* args);
int svrsview(const ResBuf* args);
int zoome(const ResBuf* args);
int zoomw(const ResBuf* args);
int line1(const ResBuf* args);
int pouts(const ResBuf* args);
int eragrp(const ResBuf* args);

// Colours (not in the generation-15 host).
#if HOST_GEN > 15
int colordlg_tc(const ResBuf* args);
int rgb_aci(const ResBuf* args);
#endif

// Dimension styles.
int schdim(const ResBuf* args);
int resfnt(const ResBuf* args);
