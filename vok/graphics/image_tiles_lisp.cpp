#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "common/result_buffers.h"
#include "vok/graphics/image_tiles.h"
#include "vok/graphics/lisp_functions.h"
#include "vok/spine/arg_reader.h"

namespace {

// The tile transform set by transws and by fitting; kept between calls.
TileTransform tile;

// The leading decimal number of a colour text, read as far as it goes; none when
// it does not fit a 16-bit colour.
std::optional<short> ColourNumber(const HostString& text) {
  size_t i = 0;
  while (i < text.size() && (text[i] == ' ' || text[i] == '\t')) ++i;
  bool negative = false;
  if (i < text.size() && (text[i] == '-' || text[i] == '+')) negative = text[i++] == '-';
  long value = 0;
  for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i) {
    value = value * 10 + (text[i] - '0');
    if (value > std::numeric_limits<short>::max() + 1L) return std::nullopt;
  }
  if (negative) value = -value;
  if (value > std::numeric_limits<short>::max()) return std::nullopt;
  return static_cast<short>(value);
}

struct ItemError {
  const char* text;  // the failure report, or none for a silent nil
};

// Reads the preview items: a colour text, or a point followed by a point (line),
// one number (circle, or a cross for 0 and below), two (rectangle) or three (arc).
std::optional<ItemError> ReadItems(ArgReader& in, std::vector<TileItem>& items) {
  while (!in.AtEnd()) {
    HostString text;
    if (in.String(text)) {
      const auto colour = ColourNumber(text);
      if (!colour) return ItemError{nullptr};
      items.push_back(TileColour{*colour});
      continue;
    }
    double v[3];
    if (!in.Point(v)) return ItemError{"Expecting a point value"};
    const Point3 p{v[0], v[1], v[2]};
    if (in.AtEnd()) return ItemError{"Short of a value"};
    if (in.Point(v)) {
      items.push_back(TileLine{p, {v[0], v[1], v[2]}});
      continue;
    }
    double n[3];
    int count = 0;
    while (count < 3 && in.Real(n[count])) ++count;
    switch (count) {
      case 0:
        return ItemError{"Expecting a real or int value (radius)"};
      case 1:
        if (n[0] > 0) {
          items.push_back(TileArc{p, n[0], 0, TwoPi});
        } else {
          items.push_back(TileCross{p, n[0]});
        }
        break;
      case 2:
        items.push_back(TileRectangle{p, n[0], n[1]});
        break;
      default:
        items.push_back(TileArc{p, n[0], n[1], n[2]});
        break;
    }
  }
  return std::nullopt;
}

// Answers the chain as a list of lists and releases it.
int ReturnAndRelease(ChainBuilder& chain) {
  ResBuf* list = chain.Release();
  const int status = ReturnListOfLists(list);
  acutRelRb(list);
  return status;
}

}  // namespace

int transws(const ResBuf* args) {
  if (!args) {
    ChainBuilder chain;
    chain.AddReal(tile.scale);
    const double origin[3] = {tile.ox, tile.oy, 0};
    chain.AddPoint(origin, RTPOINT);
    return ReturnAndRelease(chain);
  }
  ArgReader in(args);
  // Numbers are taken strictly in the order width, height, scale; a width or
  // height beyond 16 bits is refused, not wrapped.
  if (!IsNumberItem(in.Current()) || !in.Int(tile.width)) return acedRetNil();
  if (!IsNumberItem(in.Current())) return acedRetNil();
  if (!in.Int(tile.height)) return acedRetNil();
  double scale;
  if (!in.Real(scale)) return acedRetNil();
  // A scale of 0 would divide every later fitting and arc step by zero.
  if (scale == 0 || !std::isfinite(scale)) return acedRetNil();
  tile.scale = scale;
  double origin[3];
  if (in.Point(origin)) {
    tile.ox = origin[0];
    tile.oy = origin[1];
  }
  return acedRetNil();
}

int cline_cir(const ResBuf* args) {
  if (!args) {
    acdbFail(HostFromUtf8("Short of values "));
    return acedRetNil();
  }
  ArgReader in(args);
  const bool fitting = in.Type(RTNIL);
  if (!fitting && args->type != RTSTR && !IsPointItem(args)) in.Skip();
  std::vector<TileItem> items;
  if (const auto error = ReadItems(in, items)) {
    if (error->text) acdbFail(HostFromUtf8(error->text));
    return acedRetNil();
  }
  if (fitting) {
    const auto fitted = FitTile(tile, items);
    if (!fitted) return acedRetNil();
    tile = *fitted;
  }
  const auto records = DrawTile(tile, items);
  if (!records) return acedRetNil();
  ChainBuilder chain;
  for (const TileRecord& r : *records) {
    chain.OpenList();
    for (short v : {r.x1, r.y1, r.x2, r.y2, r.colour}) chain.AddInt(v);
    chain.CloseList();
  }
  return ReturnAndRelease(chain);
}
