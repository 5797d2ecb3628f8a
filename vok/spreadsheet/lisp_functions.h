#pragma once

// The LISP functions of the spreadsheet export.
// The module's function table lists them.
#include "platform/host/resbuf.h"

// Spreadsheet export.
int tbltoxls(const ResBuf* args);
