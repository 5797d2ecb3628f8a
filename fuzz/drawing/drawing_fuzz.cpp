// Reads arbitrary bytes as a DXF drawing; a drawing that reads is written, read
// again and written again: the second read must succeed and give the same bytes.
// The bytes taken in pieces, as files are read, must give the tags they give whole.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/drawing/drawing_file.h"

namespace {

void ReadInPieces(std::string_view bytes) {
  const dxf::TagReadResult whole = dxf::ReadTags(bytes);
  const std::size_t piece = bytes.empty() ? 1 : 1 + static_cast<unsigned char>(bytes.front()) % 64;
  std::size_t at = 0;
  dxf::TagCursor cursor([&](std::string& buffer) {
    const std::string_view next = bytes.substr(at, piece);
    at += next.size();
    buffer += next;
    return !next.empty();
  });
  std::size_t count = 0;
  dxf::TagView tag;
  while (cursor.Next(tag))
    if (count >= whole.tags.size() || whole.tags[count++] != dxf::Tag{tag.code, std::string(tag.value)}) std::abort();
  if (count != whole.tags.size() || cursor.error() != whole.error) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ReadInPieces(bytes);
  std::string error;
  const auto first = db::ReadDrawing(bytes, error);
  if (!first) return 0;
  const std::string written = db::WriteDrawing(*first);
  const auto second = db::ReadDrawing(written, error);
  if (!second || db::WriteDrawing(*second) != written) std::abort();
  return 0;
}
