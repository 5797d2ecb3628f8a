#pragma once

#include <optional>
#include <span>
#include <variant>
#include <vector>

#include "vok/geometry/plane_geometry.h"

// Vector previews for dialog image tiles: lines, crosses, rectangles, circles and
// arcs in drawing units become pixel records of the tile.

// Drawing units to tile pixels: pixel = (origin + point)·scale, rows counting down
// from the tile's height.
struct TileTransform {
  short width = 0;
  short height = 0;
  double scale = 1;
  double ox = 0;
  double oy = 0;
};

// The preview's items in drawing units.
struct TileColour {
  short colour;  // for the records that follow
};
struct TileLine {
  Point3 a, b;
};
struct TileCross {
  Point3 centre;
  double size;  // 0 or below: arms of 10/|size| pixels (10 for 0)
};
struct TileRectangle {
  Point3 corner;  // lower left
  double width, height;
};
struct TileArc {
  Point3 centre;
  double radius;  // above 0
  double start, end;  // radians, counterclockwise; a circle is 0 to 2π
};
using TileItem = std::variant<TileColour, TileLine, TileCross, TileRectangle, TileArc>;

// One vector record of the tile, (x1 y1 x2 y2 colour) in pixels.
struct TileRecord {
  short x1, y1, x2, y2, colour;
  bool operator==(const TileRecord&) const = default;
};

// The records start in colour 7.
inline constexpr short kTileDefaultColour = 7;

// The transform that fits the items into the tile with a margin of 4 pixels on each
// side, centred. None when the items have no extent (nothing drawn, or a single
// point) or the tile has no room inside its margins.
std::optional<TileTransform> FitTile(const TileTransform& tile, std::span<const TileItem> items);

// The records of the items. None when a pixel does not fit the 16-bit integers of
// a record.
std::optional<std::vector<TileRecord>> DrawTile(const TileTransform& tile, std::span<const TileItem> items);
