#pragma once

#include <string>

#include "platform/lisp/environment.h"

// Evaluation of whole sources: the console, scripts and loaded files.
namespace lisp {

struct SourceRun {
  bool echo = false;         // print each value as the console does
  bool notify = false;       // editor notifications around each expression
  bool stopOnError = false;  // an error ends the source (load), not only its expression
};

struct SourceResult {
  bool ok = true;
  Ref last;  // the value of the last expression evaluated
};

SourceResult RunSource(Environment& env, HostStringView source, const SourceRun& run);
// A file in code page 936; false when it cannot be read.
bool ReadSourceFile(const std::string& nativePath, HostString& source);
// "; 错误: <text>" on the command line.
void ReportError(const Error& error);

}  // namespace lisp
