#pragma once

#include "platform/host/resbuf.h"

// Geometric extents in world coordinates.
struct HOST_API AcDbExtents {
  double minPoint[3] = {0, 0, 0};
  double maxPoint[3] = {0, 0, 0};
  bool valid = false;  // false until a point is added

  void addPoint(const double point[3]);
  void addExt(const AcDbExtents& other);
  // Adds the extents of the entities of the named block of the current drawing
  // ("*Model_Space": the drawing's model-space entities). RTERROR for a missing
  // drawing or block; a block without extents leaves these as they are.
  int addBlockExt(HostStringView blockName);
};

// The extents of an entity of the current drawing as the host draws it (the
// shapes of entity_shapes.h): curves by their geometry, texts by their box, a
// hatch by its boundary, INSERT, DIMENSION and ACAD_TABLE by their block's extents
// placed as the reference places them. RTERROR for a kind the stand-in cannot
// draw and for a name that is refused.
HOST_API int acdbGetGeomExtents(const AdsName& entity, AcDbExtents& extents);
