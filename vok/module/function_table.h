#pragma once

#include <span>

#include "vok/spine/dispatch.h"

// Every native LISP function of the module; the function code of a row is its index.
extern const std::span<const LispFunctionRow> LispFunctionTable;
