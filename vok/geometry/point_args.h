#pragma once

// Argument and answer helpers of the geometry adapters: plain points in and out of
// LISP value chains.
#include "common/result_buffers.h"
#include "platform/host/resbuf.h"
#include "vok/geometry/plane_geometry.h"
#include "vok/spine/arg_reader.h"

inline bool ReadPoint(ArgReader& in, Point3& p) {
  double v[3];
  if (!in.Point(v)) return false;
  p = {v[0], v[1], v[2]};
  return true;
}

inline void AddPoint(ChainBuilder& chain, const Point3& p) {
  const double v[3] = {p.x, p.y, p.z};
  chain.AddPoint(v);
}

inline int ReturnPoint(const Point3& p) {
  const double v[3] = {p.x, p.y, p.z};
  return acedRetPoint(v);
}
