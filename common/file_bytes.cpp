#include "common/file_bytes.h"

#include <fstream>
#include <iterator>

namespace {

template <typename Bytes>
bool ReadWhole(const std::string& path, Bytes& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return !in.bad();
}

}  // namespace

bool ReadFileBytes(const std::string& path, std::string& out) { return ReadWhole(path, out); }

bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& out) { return ReadWhole(path, out); }
