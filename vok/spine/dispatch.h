#pragma once

#include <span>

#include "vok/spine/arg_reader.h"

struct LispFunctionRow {
  const char* name;  // 8-bit ASCII
  NativeFunction function;
};

// Defines every row of the table in the current document, code = row index. A
// refused definition is passed over. Answers RTNORM.
int RegisterLispFunctions(std::span<const LispFunctionRow> table);
// The invoke message: maps the current function code to its row of the table and calls it.
int DispatchLispFunction(std::span<const LispFunctionRow> table);
