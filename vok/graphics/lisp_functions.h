#pragma once

// The LISP functions of slides, the phrase library, SHX text, big fonts, text codes, font lookup and image-tile
// previews. The module's function table lists them.
#include "platform/host/resbuf.h"

// Slide libraries, slide drawing and the phrase library.
int chslb(const ResBuf* args);
int sldna(const ResBuf* args);
int sldnat(const ResBuf* args);
int rxsld(const ResBuf* args);
int slb_sld(const ResBuf* args);
int slb_slb(const ResBuf* args);
int rdsld(const ResBuf* args);
int getword1(const ResBuf* args);

// SHX text, big fonts, text codes and font lookup.
int rdshx(const ResBuf* args);
int chshx(const ResBuf* args);
int utohz(const ResBuf* args);
int findshx(const ResBuf* args);
int findttf(const ResBuf* args);
int is_truetp(const ResBuf* args);

// Image-tile previews.
int cline_cir(const ResBuf* args);
int transws(const ResBuf* args);
