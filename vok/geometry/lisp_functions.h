#pragma once

// The LISP functions of plane geometry, local frames, hatch-pattern lines, the polygon engine, region centroids and
// vertex lists. The module's function table lists them.
#include "platform/host/resbuf.h"

// Plane geometry, local frames and hatch-pattern lines.
int p_l(const ResBuf* args);
int lxa(const ResBuf* args);
int lxa1(const ResBuf* args);
int axa(const ResBuf* args);
int parea(const ResBuf* args);
int ptoa(const ResBuf* args);
int atop(const ResBuf* args);
int dvarc(const ResBuf* args);
int midp(const ResBuf* args);
int interst(const ResBuf* args);
int arcp0(const ResBuf* args);
int wtor(const ResBuf* args);
int rtow(const ResBuf* args);
int mkpata(const ResBuf* args);
int mkpatb(const ResBuf* args);

// Polygon engine.
int vr_bpoly(const ResBuf* args);
int vr_ptopl(const ResBuf* args);
int vr_setscl(const ResBuf* args);
int vr_sclp(const ResBuf* args);
int vr_mesh(const ResBuf* args);
int vr_offset(const ResBuf* args);

// Region centroid, entity vertex lists and polyline drawing.
int regioncp(const ResBuf* args);
int vr_poly(const ResBuf* args);
int vr_drpl(const ResBuf* args);
