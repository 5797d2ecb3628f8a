// Reads arbitrary bytes as a DXF drawing and writes it in the 2000 layout; that
// must read again. A drawing laid out anew must hold each handle once, and every
// owner and pointer in it must name an object it holds.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <set>
#include <string>
#include <string_view>

#include "platform/drawing/drawing_file.h"
#include "platform/drawing/dxf_tags.h"
#include "platform/drawing/format_2000.h"

namespace {

// Checked on the file's groups as written, since a reader mends duplicate
// handles as it reads.
void CheckHandles(const std::string& written) {
  const dxf::TagReadResult tags = dxf::ReadTags(written);
  const db::GroupReadResult groups = db::GroupsFromTags(tags.tags, db::FileText::Utf8);
  if (!tags.error.empty() || !groups.ok()) std::abort();
  std::set<std::uint64_t> handles;
  std::string section, type;
  bool named = true;
  for (std::size_t i = 0; i < groups.groups.size(); ++i) {
    const db::Group& g = groups.groups[i];
    if (g.code == 0) {
      if (!named) std::abort();
      type = std::string(g.AsText().value_or(""));
      named = type == "SECTION" || type == "ENDSEC" || type == "ENDTAB" || type == "EOF" || section == "HEADER";
    } else if (g.code == 2 && type == "SECTION") {
      section = std::string(g.AsText().value_or(""));
    } else if (g.code == db::HandleCode(type) && !named) {
      std::uint64_t handle = 0;
      if (!db::ParseHandle(g.AsText().value_or(""), handle) || handle == 0 || !handles.insert(handle).second)
        std::abort();
      named = true;
    }
  }
  for (const db::Group& g : groups.groups)
    if (const auto pointer = g.AsHandle(); pointer && pointer->value != 0 && !handles.count(pointer->value))
      std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::string error;
  const auto first = db::ReadDrawing(bytes, error);
  if (!first) return 0;
  const bool laidOut = db::HeaderText(*first, "$ACADVER", "AC1009") < "AC1012";
  // A drawing may hold what the 2000 layout has no place for; it is not written.
  const std::string written = db::WriteDrawingAC1015(*first);
  if (written.empty()) return 0;
  const auto second = db::ReadDrawing(written, error);
  if (!second || db::HeaderText(*second, "$ACADVER", "") != "AC1015") std::abort();
  if (laidOut) CheckHandles(written);
  return 0;
}
