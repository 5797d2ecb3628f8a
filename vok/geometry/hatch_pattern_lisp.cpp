/*
 * mkpata and mkpatb answer the pattern line of a segment on a square or a half-shifted tile
 * lattice, from the arguments (s x1 y1 x2 y2).
 */
#include "vok/geometry/hatch_pattern.h"
#include "vok/geometry/lisp_functions.h"
#include "vok/spine/arg_reader.h"

namespace {

int PatternLineAnswer(const ResBuf* args, TileLattice lattice) {
  ArgReader in(args);
  double s, x1, y1, x2, y2;
  if (!in.Real(s) || !in.Real(x1) || !in.Real(y1) || !in.Real(x2) || !in.Real(y2)) return acedRetNil();
  const auto line = PatternLineFor(lattice, s, x1, y1, x2, y2);
  if (!line) return acedRetNil();
  ChainBuilder chain;
  // The answer follows PAT order: angle, origin, the shift along and across the line, then dash
  // and negative gap.
  for (double v : {line->angle, line->x0, line->y0, line->dx, line->dy, line->dash, line->gap}) chain.AddReal(v);
  return acedRetList(chain.Head());
}

}  // namespace

int mkpata(const ResBuf* args) { return PatternLineAnswer(args, TileLattice::Square); }

int mkpatb(const ResBuf* args) { return PatternLineAnswer(args, TileLattice::HalfShifted); }
