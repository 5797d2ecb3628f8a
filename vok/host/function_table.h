#pragma once

#include "vok/host/arg_reader.h"

struct LispFunctionRow {
  const char* name;  // 8-bit ASCII
  NativeFunction function;
};

extern const LispFunctionRow LispFunctionTable[];
extern const int LispFunctionCount;

// Defines every row in the current document, code = row index. A refused
// definition is passed over. Answers RTNORM.
int RegisterLispFunctions();
// The invoke message: maps the current function code to its row and calls it.
int DispatchLispFunction();
// Rows not built yet: prints "\n*** <name>: not built" and answers nil.
int NotBuilt(const ResBuf* args);
