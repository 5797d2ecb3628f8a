#pragma once

// Every native LISP function of the module, by the area that implements it. The
// spine's own are declared with the state they work on, in the headers below.
#include "vok/spine/arg_reader.h"
#include "vok/spine/command_help.h"
#include "vok/spine/entity_cursor.h"
#include "vok/spine/feature_switches.h"
#include "vok/spine/layer_codes.h"
#include "vok/spine/main_message_filter.h"
#include "vok/spine/shortcut_keys.h"
#include "vok/spine/status_watch.h"

// Module life cycle.
int vo_th(const ResBuf* args);
int getzyname(const ResBuf* args);

// Files, folders and paths.
int mkdir(const ResBuf* args);
int deldir(const ResBuf* args);
int fcpy(const ResBuf* args);
int fren(const ResBuf* args);
int fdel(const ResBuf* args);
int fdfiles(const ResBuf* args);
int getcd(const ResBuf* args);
int getpfxl(const ResBuf* args);
int gettch(const ResBuf* args);
int splpath(const ResBuf* args);

// Strings, sorting and generated names.
int spcsvwd(const ResBuf* args);
int sort(const ResBuf* args);
int sortd(const ResBuf* args);
int sort1(const ResBuf* args);
int sortd1(const ResBuf* args);
int takeout(const ResBuf* args);
int rndname(const ResBuf* args);
int to36(const ResBuf* args);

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

// Plane geometry, local frames, hatch-pattern lines and image-tile previews.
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
int cline_cir(const ResBuf* args);
int transws(const ResBuf* args);

// Polygon engine.
int vr_bpoly(const ResBuf* args);
int vr_ptopl(const ResBuf* args);
int vr_setscl(const ResBuf* args);
int vr_sclp(const ResBuf* args);
int vr_mesh(const ResBuf* args);
int vr_offset(const ResBuf* args);

// Entity group access and extended data.
int socas(const ResBuf* args);
int soclw(const ResBuf* args);
int soclw0(const ResBuf* args);
int modent(const ResBuf* args);
int modlwt(const ResBuf* args);
int xdin(const ResBuf* args);
int xdin1(const ResBuf* args);
int xdin2(const ResBuf* args);
int xdin3(const ResBuf* args);
int xdout(const ResBuf* args);

// Region centroid, entity vertex lists and polyline drawing.
int regioncp(const ResBuf* args);
int vr_poly(const ResBuf* args);
int vr_drpl(const ResBuf* args);

// Drawing files and side databases.
int dwgver(const ResBuf* args);
int blkvcvt(const ResBuf* args);
int hopendwg(const ResBuf* args);
int hopenblk(const ResBuf* args);
int flmodlayer(const ResBuf* args);

// Menus and the host profile.
int setscrmnu(const ResBuf* args);
int mnugroup(const ResBuf* args);
int tfdefmnu(const ResBuf* args);

// The command index.
int lspidx(const ResBuf* args);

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

// External program, clipboard, progress meter, timers, caret position and text replacement.
int cursorps(const ResBuf* args);
int endapp(const ResBuf* args);
int cliptxt(const ResBuf* args);
int setcliptxt(const ResBuf* args);
int barbeg(const ResBuf* args);
int barupd(const ResBuf* args);
int barend(const ResBuf* args);
int timer_s(const ResBuf* args);
int timer_e(const ResBuf* args);
int stcrep(const ResBuf* args);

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

// Spreadsheet export.
int tbltoxls(const ResBuf* args);

// Dimension styles.
int schdim(const ResBuf* args);
int resfnt(const ResBuf* args);

// Tracked input, dragging selection sets and the arc rubber band.
int grread1(const ResBuf* args);
int dragm(const ResBuf* args);
int dragm1(const ResBuf* args);
int drags(const ResBuf* args);
int dragr(const ResBuf* args);
int xformss(const ResBuf* args);
int drag(const ResBuf* args);
