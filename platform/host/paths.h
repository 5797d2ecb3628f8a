#pragma once

#include <string>

#include "platform/host/text.h"

// Windows-style paths handed over by LISP and plug-ins, mapped to this machine.
// "\" and "/" both separate; "X:" maps through the drive table (environment value
// CADHOST_DRIVES, "D=/some/folder;E=/other"), an unmapped drive is not found; a
// component that does not exist as written is matched without regard to case.
// Relative paths are taken from the current folder.
HOST_API std::string HostNativePath(HostStringView path);
HOST_API std::string NativePathFromUtf8(std::string_view path);
// A native path as handed back to LISP.
HOST_API HostString HostLispPath(const std::string& nativePath);
HOST_API bool HostFileExists(HostStringView path);
HOST_API const std::string& HostProgramFolder();
