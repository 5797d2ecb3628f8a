// Reads arbitrary bytes as a drawing file and takes the drawn shape of every
// hatch and spline in it, as picks and extents do: the boundary paths' groups
// and the spline's knots, control points and weights come from the file. A
// spline never gives more points than its spans allow.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/drawing/drawing_file.h"
#include "platform/host/database/hatch_shapes.h"
#include "platform/host/database/spline_points.h"

namespace {

void Measure(const db::Object& o) {
  const std::string type = o.Type();
  if (type == "HATCH") {
    for (const db::ShapePiece& piece : db::HatchShape(o)) {
      db::BoundingPoints(piece);
      db::PointsAlong(piece);
    }
    return;
  }
  if (type != "SPLINE") return;
  db::SplineData spline;
  spline.degree = db::GroupInt(o.groups, 71);
  for (const db::Group& g : o.groups) {
    if (g.code == 40 && g.AsReal()) spline.knots.push_back(*g.AsReal());
    if (g.code == 41 && g.AsReal()) spline.weights.push_back(*g.AsReal());
    if (g.code == 10 && g.AsPoint()) spline.controls.push_back(*g.AsPoint());
  }
  const std::size_t points = db::SplinePoints(spline).size();
  if (points > 16 * spline.knots.size() + 1) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string error;
  auto drawing = db::ReadDrawing(std::string_view(reinterpret_cast<const char*>(data), size), error);
  if (!drawing) return 0;
  for (const char* section : {"ENTITIES", "BLOCKS"})
    if (const db::Section* found = db::FindSection(*drawing, section))
      for (const db::Object* o : found->objects) Measure(*o);
  return 0;
}
