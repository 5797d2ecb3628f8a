#pragma once

// The LISP functions of menus, the command index, the external program, clipboard, progress meter, timers and caret
// position. The module's function table lists them.
#include "platform/host/resbuf.h"

// Menus and the host profile.
int setscrmnu(const ResBuf* args);
int mnugroup(const ResBuf* args);
int tfdefmnu(const ResBuf* args);

// The command index.
int lspidx(const ResBuf* args);

// External program, clipboard, progress meter, timers and caret position.
int cursorps(const ResBuf* args);
int endapp(const ResBuf* args);
int cliptxt(const ResBuf* args);
int setcliptxt(const ResBuf* args);
int barbeg(const ResBuf* args);
int barupd(const ResBuf* args);
int barend(const ResBuf* args);
int timer_s(const ResBuf* args);
int timer_e(const ResBuf* args);
