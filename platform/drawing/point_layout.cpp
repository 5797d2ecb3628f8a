#include "platform/drawing/point_layout.h"

#include <algorithm>

namespace db {

int LaidOutDimension(const GroupList& entity, std::size_t at) {
  const std::string type = GroupText(entity, 0);
  const int code = entity[at].code;
  // Lightweight polyline vertices lie in the entity's plane.
  if (type == "LWPOLYLINE") return code == 10 ? 2 : 3;
  // A hatch's elevation point and normal come before its boundary paths (91);
  // every point from the paths on, edges and seed points alike, is 2D.
  if (type == "HATCH") {
    const auto paths = std::find_if(entity.begin(), entity.end(), [](const Group& g) { return g.code == 91; });
    return static_cast<std::ptrdiff_t>(at) > paths - entity.begin() ? 2 : 3;
  }
  // A viewport's view centre, snap base, snap and grid spacing are 2D.
  if (type == "VIEWPORT") return code >= 12 && code <= 15 ? 2 : 3;
  return 3;
}

void LayOutPoints(GroupList& entity) {
  for (std::size_t i = 0; i < entity.size(); ++i)
    if (const auto p = entity[i].AsPoint()) entity[i] = Group(entity[i].code, *p, LaidOutDimension(entity, i));
}

}  // namespace db
