#pragma once

#include <optional>

// One line of a hatch-pattern definition in the host's PAT form: the family of
// parallel lines that draws a segment once in every copy of a pattern tile.
struct PatternLine {
  double angle = 0;  // degrees
  double x0 = 0;     // a point on the first line of the family
  double y0 = 0;
  double dx = 0;     // shift along the line from one line of the family to the next
  double dy = 0;     // distance across the line to the next
  double dash = 0;   // drawn length
  double gap = 0;    // pen-up length, negative as PAT writes it
};

// Positions of the tile copies (before the y stretch): Square has every (i, j);
// HalfShifted every (i + j/2, j), each row shifted by half a tile as in a running bond.
enum class TileLattice { Square, HalfShifted };

// The pattern line that draws segment (x1, y1)-(x2, y2), given in tile units, in
// every copy of the tile, with y stretched by s (the tile is 1 wide and s high).
// Coordinates are taken on a grid of 1/210 of the tile. None when the segment is a
// single grid step, a coordinate is too large for the grid, or the stretch gives
// no finite line.
std::optional<PatternLine> PatternLineFor(TileLattice lattice, double s, double x1, double y1, double x2,
                                          double y2);
