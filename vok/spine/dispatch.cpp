/*
 * Registers a table of native LISP functions with the host and routes each invoke to the row the
 * function code names.
 */
#include "vok/spine/dispatch.h"

#include "platform/host/output.h"
#include "vok/spine/text_conversion.h"

int RegisterLispFunctions(std::span<const LispFunctionRow> table) {
  for (std::size_t row = 0; row < table.size(); ++row)
    acedDefun(AnsiToWide(table[row].name, 0), static_cast<short>(row));
  return RTNORM;
}

int DispatchLispFunction(std::span<const LispFunctionRow> table) {
  int code = acedGetFunCode();
  if (code < 0 || static_cast<std::size_t>(code) >= table.size()) {
    acdbFail(HostFromUtf8("Received nonexistent function code."));
    return RTERROR;
  }
  ResBuf* args = acedGetArgs();
  int status = RTERROR;
  // An exception must never reach the host: the call answers nil instead.
  try {
    status = table[static_cast<std::size_t>(code)].function(args);
  } catch (...) {
    acedRetNil();
  }
  // The arguments are released after the call, so no function may keep a pointer into them.
  acutRelRb(args);
  return status;
}
