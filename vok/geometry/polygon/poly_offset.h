#pragma once

#include <span>
#include <vector>

#include "vok/geometry/polygon/poly_records.h"

// Arc flattening (meshes) and offsets of one chain.

// Chord height of the flattening, in drawing units: a module constant.
inline constexpr double MeshChordHeight = 50.0;

// Chords for the arc from angle a to angle b (counter-clockwise for r >= 0,
// clockwise for r < 0; a zero sweep is a full turn): at most 30 degrees or the
// chord height per chord, 2 to 100 chords.
int ArcSegmentCount(double a, double b, double radius);
// The chord end points of that arc, the first at angle a, all at the centre's z.
std::vector<Point3> ArcToPoints(const Point3& centre, double radius, double a, double b);
// Replaces every arc of the chain by its chords.
void MeshLoop(PolyLoop& loop);

// Moves segment k sideways by distances[k] (the last distance repeats), positive
// to the right of travel, and rejoins the moved segments where they cross. An arc
// moved past its centre turns over; one moved exactly onto it becomes a point.
void OffsetLoop(const PolyLoop& source, std::span<const double> distances, PolyLoop& target);
