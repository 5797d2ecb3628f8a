#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "vok/graphics/slide_reader.h"

// A slide's picture placed on the current view: it fills the view's height and is
// centred on the view's centre.
struct SlidePoint {
  double x = 0;
  double y = 0;
};

struct SlideMapping {
  double scale = 1;  // drawing units per pixel
  double x0 = 0;
  double y0 = 0;
  SlidePoint Map(SlidePixel p) const { return {p.x * scale + x0, p.y * scale + y0}; }
};

SlideMapping MapSlideToView(const Slide& slide, double viewSize, double centreX, double centreY);

// The list answer: polylines, colours and filled areas in slide order.
struct SlideItem {
  enum class Kind { Polyline, Colour, Solid };
  Kind kind = Kind::Polyline;
  std::vector<SlidePoint> points;  // Polyline, Solid (at most four)
  int colour = 0;                  // Colour
};
std::vector<SlideItem> SlideListItems(const Slide& slide, const SlideMapping& mapping);

// Drawing with host commands: the tokens to send in order, and colour changes.
struct SlideDrawStep {
  enum class Kind { Command, Point, Empty, Colour };
  Kind kind = Kind::Point;
  std::string command;  // Command
  SlidePoint point;     // Point
  int colour = 0;       // Colour
};
// command is "pline" or "line"; filled areas become ".solid".
std::vector<SlideDrawStep> SlideDrawSteps(const Slide& slide, const SlideMapping& mapping,
                                          std::string_view command);
