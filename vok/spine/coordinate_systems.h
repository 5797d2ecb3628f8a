#pragma once

// Conversions between coordinate systems through the host's acedTrans, with its
// system arguments made in one place. Header only: each generation's plug-in
// compiles it against its own host.
#include "platform/host/database/transforms.h"

// The systems acedTrans knows by number.
enum class CoordinateSystem : short { World = 0, Ucs = 1, Display = 2 };

// acedTrans's from and to arguments: a numbered system, an entity's own system,
// and the system of an extrusion direction (the arbitrary-axis rule).
inline ResBuf SystemArgument(CoordinateSystem system) {
  ResBuf argument;
  argument.type = RTSHORT;
  argument.value.integer = static_cast<short>(system);
  return argument;
}
inline ResBuf EntitySystem(const AdsName& entity) {
  ResBuf argument;
  argument.type = RTENAME;
  argument.value.name = entity;
  return argument;
}
inline ResBuf PlaneSystem(const double normal[3]) {
  ResBuf argument;
  argument.type = RT3DPOINT;
  for (int i = 0; i < 3; ++i) argument.value.point[i] = normal[i];
  return argument;
}

// A point, or a vector (a displacement: no origin moves it), from one system to
// another. false when the host refuses; `out` is then left as it was.
inline bool TransPoint(const double in[3], const ResBuf& from, const ResBuf& to, double out[3]) {
  return acedTrans(in, &from, &to, 0, out) == RTNORM;
}
inline bool TransVector(const double in[3], const ResBuf& from, const ResBuf& to, double out[3]) {
  return acedTrans(in, &from, &to, 1, out) == RTNORM;
}
inline bool TransPoint(const double in[3], CoordinateSystem from, CoordinateSystem to, double out[3]) {
  return TransPoint(in, SystemArgument(from), SystemArgument(to), out);
}
inline bool TransVector(const double in[3], CoordinateSystem from, CoordinateSystem to, double out[3]) {
  return TransVector(in, SystemArgument(from), SystemArgument(to), out);
}

inline bool UcsToWorld(const double in[3], double out[3]) {
  return TransPoint(in, CoordinateSystem::Ucs, CoordinateSystem::World, out);
}
inline bool WorldToUcs(const double in[3], double out[3]) {
  return TransPoint(in, CoordinateSystem::World, CoordinateSystem::Ucs, out);
}

// The UCS z axis in world coordinates: the extrusion direction of the UCS plane.
inline bool UcsNormal(double normal[3]) {
  const double z[3] = {0, 0, 1};
  return TransVector(z, CoordinateSystem::Ucs, CoordinateSystem::World, normal);
}
