/*
 * Registers the function table with the host and routes each invoke to its row by function code.
 */
#include <string>

#include "platform/host/output.h"
#include "vok/host/function_table.h"
#include "vok/host/text_conversion.h"

int RegisterLispFunctions() {
  for (int row = 0; row < LispFunctionCount; ++row)
    acedDefun(AnsiToWide(LispFunctionTable[row].name, 0), static_cast<short>(row));
  return RTNORM;
}

int DispatchLispFunction() {
  int code = acedGetFunCode();
  // A code outside the table is reported and answers RTERROR before any arguments are read.
  if (code < 0 || code >= LispFunctionCount) {
    acdbFail(HostFromUtf8("Received nonexistent function code."));
    return RTERROR;
  }
  ResBuf* args = acedGetArgs();
  int status = RTERROR;
  // An exception must never reach the host: the call answers nil instead.
  try {
    status = LispFunctionTable[code].function(args);
  } catch (...) {
    // When the function throws, LISP gets nil and the status stays RTERROR.
    acedRetNil();
  }
  // The argument chain is released after every call, whether it threw or not.
  acutRelRb(args);
  return status;
}

int NotBuilt(const ResBuf*) {
  int code = acedGetFunCode();
  // An out-of-range code prints its name as "?".
  std::string name = code >= 0 && code < LispFunctionCount ? LispFunctionTable[code].name : "?";
  acutPrintf(HostFromUtf8("\n*** " + name + ": not built"));
  return acedRetNil();
}
