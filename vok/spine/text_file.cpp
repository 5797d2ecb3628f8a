/*
 * Reads the whole file at the host path's native form and converts its code-page-936 bytes; out is
 * left untouched when the read fails.
 */
#include "vok/spine/text_file.h"

#include <string>

#include "platform/host/paths.h"
#include "platform/win/whole_file.h"

bool ReadHostTextFile(HostStringView path, HostString& out) {
  std::string bytes;
  if (!win::ReadWholeFile(HostNativePath(path), bytes)) return false;
  out = HostFromCp936(bytes);
  return true;
}
