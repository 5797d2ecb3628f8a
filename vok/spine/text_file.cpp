#include "vok/spine/text_file.h"

#include <string>

#include "common/file_bytes.h"
#include "platform/host/paths.h"

bool ReadHostTextFile(HostStringView path, HostString& out) {
  std::string bytes;
  if (!ReadFileBytes(HostNativePath(path), bytes)) return false;
  out = HostFromCp936(bytes);
  return true;
}
