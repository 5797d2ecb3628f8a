#include "vok/graphics/image_tiles.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// π/4 as the module stores it.
constexpr double kQuarterPi = 0.7853981633974482;
// Added to the quarter step so that four steps always pass the arc's end and the
// end is drawn once, as its own final point.
constexpr double kStepSlack = 1e-5;
constexpr double kMargin = 4;
constexpr double kCrossPixels = 10;

// The angles an arc is drawn through: its start, every step up to its end, its end.
// A sweep of more than one turn draws nothing new and is held to one turn, so that
// the record count stays bounded.
template <typename Visit>
void ArcAngles(const TileArc& arc, double step, Visit visit) {
  double end = arc.end;
  if (end < arc.start) end += TwoPi;
  end = std::min(end, arc.start + TwoPi);
  visit(arc.start);
  for (int k = 1; arc.start + k * step <= end; ++k) visit(arc.start + k * step);
  visit(end);
}

double QuarterStep(const TileArc& arc) {
  double end = arc.end;
  if (end < arc.start) end += TwoPi;
  end = std::min(end, arc.start + TwoPi);
  return (end - arc.start) / 4 + kStepSlack;
}

// The output step: coarser than π/15 for arcs small in the tile. A radius of 0
// gives an infinite limit and one below 0 none, so both take the quarter step or
// π/15; their points lie at the centre, or mirrored through it.
double OutputStep(const TileTransform& tile, const TileArc& arc) {
  const double q = QuarterStep(arc);
  double g = std::sqrt((tile.width + tile.height) / (tile.scale * arc.radius * 3));
  if (!(g > 1)) g = 1;
  const double limit = Pi / 15 + (g - 1) * 0.1;
  if (!(q > limit)) return q;
  const double n = std::max(2.0, std::round(Pi / limit));
  return Pi / n;
}

Point3 ArcPoint(const TileArc& arc, double angle) { return PlanePolar(arc.centre, angle, arc.radius); }

struct Box {
  double minX = 2e38, minY = 2e38, maxX = -2e38, maxY = -2e38;
  void Add(const Point3& p) {
    minX = std::min(minX, p.x);
    minY = std::min(minY, p.y);
    maxX = std::max(maxX, p.x);
    maxY = std::max(maxY, p.y);
  }
};

void AddToBox(Box& box, const TileItem& item) {
  if (const auto* line = std::get_if<TileLine>(&item)) {
    box.Add(line->a);
    box.Add(line->b);
  } else if (const auto* cross = std::get_if<TileCross>(&item)) {
    box.Add(cross->centre);
  } else if (const auto* r = std::get_if<TileRectangle>(&item)) {
    const Point3& c = r->corner;
    box.Add(c);
    box.Add({c.x + r->width, c.y});
    box.Add({c.x + r->width, c.y + r->height});
    box.Add({c.x, c.y + r->height});
  } else if (const auto* arc = std::get_if<TileArc>(&item)) {
    ArcAngles(*arc, QuarterStep(*arc), [&](double a) { box.Add(ArcPoint(*arc, a)); });
  }
}

std::optional<short> Pixel(double v) {
  const double t = std::trunc(v);
  if (!(t >= std::numeric_limits<short>::min() && t <= std::numeric_limits<short>::max())) return std::nullopt;
  return static_cast<short>(t);
}

class RecordWriter {
 public:
  explicit RecordWriter(const TileTransform& tile) : tile_(tile) {}

  void SetColour(short colour) { colour_ = colour; }
  void Line(const Point3& a, const Point3& b) {
    const auto x1 = Pixel((tile_.ox + a.x) * tile_.scale + 0.5);
    const auto y1 = Pixel(tile_.height - ((tile_.oy + a.y) * tile_.scale + 0.5));
    const auto x2 = Pixel((tile_.ox + b.x) * tile_.scale + 0.5);
    const auto y2 = Pixel(tile_.height - ((tile_.oy + b.y) * tile_.scale + 0.5));
    if (!x1 || !y1 || !x2 || !y2) {
      failed_ = true;
      return;
    }
    records_.push_back({*x1, *y1, *x2, *y2, colour_});
  }
  bool Failed() const { return failed_; }
  std::vector<TileRecord> Take() { return std::move(records_); }

 private:
  const TileTransform& tile_;
  short colour_ = kTileDefaultColour;
  bool failed_ = false;
  std::vector<TileRecord> records_;
};

void Draw(RecordWriter& out, const TileTransform& tile, const TileItem& item) {
  if (const auto* colour = std::get_if<TileColour>(&item)) {
    out.SetColour(colour->colour);
  } else if (const auto* line = std::get_if<TileLine>(&item)) {
    out.Line(line->a, line->b);
  } else if (const auto* cross = std::get_if<TileCross>(&item)) {
    const double pixels = cross->size == 0 ? kCrossPixels : kCrossPixels / std::fabs(cross->size);
    const double arm = pixels / tile.scale;
    Point3 p[4];
    for (int i = 0; i < 4; ++i) p[i] = PlanePolar(cross->centre, (2 * i + 1) * kQuarterPi, arm);
    out.Line(p[0], p[2]);
    out.Line(p[1], p[3]);
  } else if (const auto* r = std::get_if<TileRectangle>(&item)) {
    const Point3& c = r->corner;
    const Point3 corners[5] = {
        c, {c.x + r->width, c.y}, {c.x + r->width, c.y + r->height}, {c.x, c.y + r->height}, c};
    for (int i = 0; i < 4; ++i) out.Line(corners[i], corners[i + 1]);
  } else if (const auto* arc = std::get_if<TileArc>(&item)) {
    std::optional<Point3> last;
    ArcAngles(*arc, OutputStep(tile, *arc), [&](double a) {
      const Point3 p = ArcPoint(*arc, a);
      if (last) out.Line(*last, p);
      last = p;
    });
  }
}

}  // namespace

std::optional<TileTransform> FitTile(const TileTransform& tile, std::span<const TileItem> items) {
  Box box;
  for (const TileItem& item : items) AddToBox(box, item);
  if (box.minX > box.maxX) return std::nullopt;
  const double spanX = box.maxX - box.minX, spanY = box.maxY - box.minY;
  // A drawing without width or height fits by the other direction alone.
  double scale = std::numeric_limits<double>::infinity();
  if (spanX > 0) scale = (tile.width - 2 * kMargin) / spanX;
  if (spanY > 0) scale = std::min(scale, (tile.height - 2 * kMargin) / spanY);
  if (!(scale > 0) || !std::isfinite(scale)) return std::nullopt;
  TileTransform fitted = tile;
  fitted.scale = scale;
  fitted.ox = (tile.width / scale - box.minX - box.maxX) / 2;
  fitted.oy = (tile.height / scale - box.minY - box.maxY) / 2;
  if (!std::isfinite(fitted.ox) || !std::isfinite(fitted.oy)) return std::nullopt;
  return fitted;
}

std::optional<std::vector<TileRecord>> DrawTile(const TileTransform& tile, std::span<const TileItem> items) {
  RecordWriter out(tile);
  for (const TileItem& item : items) {
    Draw(out, tile, item);
    if (out.Failed()) return std::nullopt;
  }
  return out.Take();
}
