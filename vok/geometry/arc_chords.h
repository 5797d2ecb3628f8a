#pragma once

#include <optional>

// How many chords approximate an arc of the given radius and included angle.
struct ChordDivision {
  short count = 0;
  double step = 0;    // angle of one chord
  double radius = 0;  // radius to draw the chords at
};

// Without a tolerance (0): one chord per 0.3 radians, at least 2. With one: as
// many chords as keep the sagitta within it, at most 40, drawn at a radius
// enlarged so that they straddle the true arc; a radius of 0 gives one chord.
// None when the count would be below 1 or beyond 16 bits, or the tolerance and
// radius give no real root.
std::optional<ChordDivision> DivideArc(double radius, double angle, double tolerance);
