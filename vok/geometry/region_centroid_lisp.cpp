// regioncp: the centroid of a region or of a closed polyline's area, in world
// coordinates.
#include "platform/host/database/regions.h"
#include "platform/host/lisp_bridge/lisp_bridge.h"
#include "platform/host/output.h"
#include "vok/geometry/lisp_functions.h"
#include "vok/spine/arg_reader.h"

namespace {

int Refuse(const char* message) {
  acutPrintf(HostFromUtf8(message));
  return acedRetNil();
}

}  // namespace

int regioncp(const ResBuf* args) {
  AcDbObjectId id;
  AdsName name;
  ArgReader in(args);
  if (!in.Name(name) || acdbGetObjectId(id, name) != eOk) return Refuse("\nFailed to get object Id");
  OpenedEntity entity;
  if (acdbOpenAcDbEntity(entity, id) != eOk) return Refuse("\nFailed to open entity for write");

  HostRegion region;
  if (entity.entityClass == EntityClass::Region) {
    region.plane = entity.plane;
    region.boundary = entity.vertices;
  } else {
    if (entity.entityClass != EntityClass::Polyline && entity.entityClass != EntityClass::Polyline2d)
      return Refuse("\nEntity selected is not a polyline or region");
    if (!entity.closed) return Refuse("\nPolyline is not closed");
    // A 2D polyline goes in as a lightweight copy; the drawing's entity is untouched.
    entity.entityClass = EntityClass::Polyline;
    std::vector<HostRegion> regions;
    if (createFromCurves({&entity}, regions) != eOk || regions.empty())
      return Refuse("\nFailed to createFromCurves!");
    region = regions.front();
  }

  AreaProperties properties;
  if (getAreaProp(region, region.plane, properties) != eOk) return acedRetNil();
  // The centroid is in the plane's own coordinates: mapped through the plane's
  // axes, whichever way they lie in it.
  const PlaneSystem& plane = region.plane;
  double centroid[3];
  for (int i = 0; i < 3; ++i)
    centroid[i] = plane.origin[i] + properties.centroid[0] * plane.xAxis[i] + properties.centroid[1] * plane.yAxis[i];
  return acedRetPoint(centroid);
}
