#pragma once

// The LISP functions of files, folders, strings and sorting.
// The module's function table lists them.
#include "platform/host/resbuf.h"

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

// Text replacement.
int stcrep(const ResBuf* args);
