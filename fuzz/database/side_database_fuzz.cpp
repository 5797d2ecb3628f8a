// Reads arbitrary bytes as a drawing file the way a side database does, walks
// its model space and blocks, defines it as a block of a new drawing, and writes
// that drawing: it must read back.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/drawing/drawing_edits.h"
#include "platform/drawing/drawing_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto side = db::ReadDrawing(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!side) return 0;
  std::vector<db::Object*> entities;
  db::BlockEntities(*side, "*Model_Space", entities);
  if (db::Section* blocks = db::FindSection(*side, "BLOCKS"))
    for (const db::Object* o : blocks->objects)
      if (o->Type() == "BLOCK") db::BlockEntities(*side, db::GroupText(o->groups, 2), entities);
  for (db::Object* layer : db::TableRecords(*side, "LAYER"))
    if (layer->Type() == "LAYER") db::RenameLayer(*side, *layer, db::GroupText(layer->groups, 2) + "-1");
  auto drawing = db::NewDrawing();
  db::InsertAsBlock(*drawing, "SIDE", *side);
  db::InsertAsBlock(*drawing, "SIDE", *side);
  if (!db::ReadDrawing(db::WriteDrawing(*drawing), error)) std::abort();
  return 0;
}
