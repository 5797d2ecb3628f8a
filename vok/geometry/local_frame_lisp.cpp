#include <cmath>
#include <limits>
#include <optional>

#include "vok/geometry/lisp_functions.h"
#include "vok/geometry/local_frame.h"
#include "vok/geometry/point_args.h"
#include "vok/spine/arg_reader.h"

namespace {

// The bulge of a mirrored side changes sign; an integer that has no 16-bit (or
// 32-bit) negative is refused rather than wrapped.
bool AddNumber(ChainBuilder& chain, const ResBuf* item, bool negate) {
  switch (item->type) {
    case RTSHORT:
      if (negate && item->value.integer == std::numeric_limits<short>::min()) return false;
      chain.AddInt(negate ? static_cast<short>(-item->value.integer) : item->value.integer);
      return true;
    case RTLONG:
      if (negate && item->value.longInt == std::numeric_limits<std::int32_t>::min()) return false;
      chain.AddLong(negate ? -item->value.longInt : item->value.longInt);
      return true;
    default:
      chain.AddReal(negate ? item->value.real * -1.0 : item->value.real);
      return true;
  }
}

// Answers the point or the vertex list (P0 b P1 b ... Pk) that follows, every
// point transformed. A list that is not in this strict form gives nil, and so does
// one that ends with a number (the circle form): its radius would need the scale.
template <typename Transform>
int ReturnTransformed(ArgReader& in, bool negateNumbers, Transform transform) {
  Point3 p;
  if (ReadPoint(in, p)) {
    const auto q = transform(p);
    if (!q) return acedRetNil();
    return ReturnPoint(*q);
  }
  if (!in.OpenList() || !ReadPoint(in, p)) return acedRetNil();
  ChainBuilder chain;
  while (true) {
    const auto q = transform(p);
    if (!q) return acedRetNil();
    AddPoint(chain, *q);
    const ResBuf* number = in.Current();
    if (!IsNumberItem(number)) break;
    if (!AddNumber(chain, number, negateNumbers)) return acedRetNil();
    in.Skip();
    if (!ReadPoint(in, p)) return acedRetNil();
  }
  if (!in.CloseList()) return acedRetNil();
  return acedRetList(chain.Head());
}

}  // namespace

int wtor(const ResBuf* args) {
  ArgReader in(args);
  LocalFrame frame;
  if (!ReadPoint(in, frame.origin) || !in.Real(frame.angle)) return acedRetNil();
  if (!in.Real(frame.sx)) frame.sx = 1.0;
  if (!in.Real(frame.sy)) frame.sy = 1.0;
  if (frame.sx == 0 || frame.sy == 0) return acedRetNil();
  return ReturnTransformed(in, false, [&](const Point3& p) { return WorldToLocal(frame, p); });
}

int rtow(const ResBuf* args) {
  ArgReader in(args);
  // Only whether the flag is zero counts, so a real of any size is truncated here
  // rather than refused as a 16-bit integer.
  double flag = 0;
  if (in.Real(flag)) flag = std::trunc(flag);
  LocalFrame frame;
  if (!ReadPoint(in, frame.origin) || !in.Real(frame.angle) || !in.Real(frame.sx) || !in.Real(frame.sy)) {
    return acedRetNil();
  }
  // The UTF-16 hosts keep the rotation's cosine and sine in single precision.
  const WorldPlacement placement = MakeWorldPlacement(frame, flag != 0, HOST_UNICODE != 0);
  return ReturnTransformed(in, placement.mirrored,
                           [&](const Point3& p) { return std::optional<Point3>(LocalToWorld(placement, p)); });
}
