/*
 * Binds the arc helpers to LISP. Each function reads its arguments with ArgReader and answers nil
 * on a missing or wrong argument or a failed conversion; otherwise it returns a list built with
 * ChainBuilder.
 */
#include "platform/host/geometry_calls.h"
#include "vok/geometry/arc_chords.h"
#include "vok/geometry/bulge_arcs.h"
#include "vok/geometry/lisp_functions.h"
#include "vok/geometry/point_args.h"
#include "vok/spine/arg_reader.h"

namespace {

// (flag centre radius start end), the flag T for counterclockwise.
int ReturnArc(const CentreArc& arc) {
  ChainBuilder chain;
  chain.Add(arc.ccw ? RTT : RTNIL);
  AddPoint(chain, arc.centre);
  chain.AddReal(arc.radius);
  chain.AddReal(arc.start);
  chain.AddReal(arc.end);
  return acedRetList(chain.Head());
}

}  // namespace

int ptoa(const ResBuf* args) {
  ArgReader in(args);
  Point3 a, b;
  double bulge;
  if (!ReadPoint(in, a) || !in.Real(bulge) || !ReadPoint(in, b)) return acedRetNil();
  const auto arc = ArcFromBulge(a, bulge, b);
  if (!arc) return acedRetNil();
  return ReturnArc(*arc);
}

int atop(const ResBuf* args) {
  if (!args) return acedRetNil();
  // Any first argument other than nil selects counterclockwise, so the flag is read from the raw
  // buffer, and ArgReader starts at the second argument.
  const bool ccw = args->type != RTNIL;
  ArgReader in(args->next);
  Point3 c;
  double r, s, e;
  if (!ReadPoint(in, c) || !in.Real(r) || !in.Real(s) || !in.Real(e)) return acedRetNil();
  const auto side = SideFromArc(ccw, c, r, s, e);
  if (!side) return acedRetNil();
  ChainBuilder chain;
  AddPoint(chain, side->first);
  chain.AddReal(side->bulge);
  AddPoint(chain, side->second);
  return acedRetList(chain.Head());
}

int dvarc(const ResBuf* args) {
  ArgReader in(args);
  double radius, angle, tolerance = 0;
  if (!in.Real(radius) || !in.Real(angle)) return acedRetNil();
  // The tolerance is optional. When no real is read it stays 0, and the chord count then follows
  // the fixed angular step.
  in.Real(tolerance);
  const auto d = DivideArc(radius, angle, tolerance);
  if (!d) return acedRetNil();
  ChainBuilder chain;
  chain.AddInt(d->count);
  chain.AddReal(d->step);
  chain.AddReal(d->radius);
  return acedRetList(chain.Head());
}

int arcp0(const ResBuf* args) {
  ArgReader in(args);
  Point3 a, b, c;
  if (!ReadPoint(in, a) || !ReadPoint(in, b) || !ReadPoint(in, c)) return acedRetNil();
  const auto lines = ArcBisectors(a, b, c);
  if (!lines) return acedRetNil();
  const Point3* l[4] = {&lines->first[0], &lines->first[1], &lines->second[0], &lines->second[1]};
  double p[4][3];
  for (int i = 0; i < 4; ++i) {
    p[i][0] = l[i]->x;
    p[i][1] = l[i]->y;
    p[i][2] = l[i]->z;
  }
  double centre[3];
  // Collinear points have parallel bisectors: the host finds no intersection.
  if (acdbInters(p[0], p[1], p[2], p[3], 0, centre) != RTNORM) return acedRetNil();
  return ReturnArc(ArcThroughPoints({centre[0], centre[1], centre[2]}, a, b, c));
}
