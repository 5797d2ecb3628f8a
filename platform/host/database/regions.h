#pragma once

#include <cstdint>
#include <vector>

#include "platform/host/database/object_ids.h"
#include "platform/host/resbuf.h"

// Entities opened by object id, and planar regions built from closed curves: the
// small part of the host's object model that region centroids need.

// One vertex of a planar outline and the bulge of the segment that starts at it.
struct CurveVertex {
  double x = 0, y = 0, bulge = 0;
};

// A plane's coordinate system: origin and unit axes in world coordinates.
struct PlaneSystem {
  double origin[3] = {0, 0, 0};
  double xAxis[3] = {1, 0, 0};
  double yAxis[3] = {0, 1, 0};
};

enum class EntityClass { Region, Polyline, Polyline2d, Polyline3d, Other };

// An entity opened for reading. Polylines: the closed flag, the vertices in the
// entity's own system, its elevation and normal. Regions: the plane and the
// boundary in the plane's coordinates.
struct OpenedEntity {
  EntityClass entityClass = EntityClass::Other;
  bool closed = false;
  std::vector<CurveVertex> vertices;
  double elevation = 0;
  double normal[3] = {0, 0, 1};
  PlaneSystem plane;
};

HOST_API int acdbOpenAcDbEntity(OpenedEntity& entity, const AcDbObjectId& id);

struct HostRegion {
  PlaneSystem plane;  // x axis along the first boundary segment
  std::vector<CurveVertex> boundary;
};

// One region per closed planar curve (lightweight polylines here); fails for an
// open or degenerate curve.
HOST_API int createFromCurves(const std::vector<const OpenedEntity*>& curves, std::vector<HostRegion>& regions);

struct AreaProperties {
  double perimeter = 0;
  double area = 0;
  double centroid[2] = {0, 0};  // in the coordinate system asked for
};
// The region's area properties in the given coordinate system of its plane.
HOST_API int getAreaProp(const HostRegion& region, const PlaneSystem& system, AreaProperties& properties);

// Host side (the REGION command): makes a REGION entity from a closed polyline.
HOST_API int HostMakeRegion(const AdsName& curve, AdsName& region);
