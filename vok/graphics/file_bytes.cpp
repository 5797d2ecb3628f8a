/*
 * Reads a file whole, in binary mode, into a string; false if it will not open or the read fails.
 */
#include "vok/graphics/file_bytes.h"

#include <fstream>
#include <iterator>

bool ReadFileBytes(const std::string& path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}
