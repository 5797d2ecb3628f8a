/*
 * Reads a whole file as bytes and converts them from code page 936 to host text; out is left
 * untouched when the read fails.
 */
#include "vok/host/text_file.h"

#include <fstream>
#include <iterator>

#include "platform/host/paths.h"

bool ReadHostTextFile(HostStringView path, HostString& out) {
  std::ifstream in(HostNativePath(path), std::ios::binary);
  if (!in) return false;
  const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  if (in.bad()) return false;
  out = HostFromCp936(bytes);
  return true;
}
