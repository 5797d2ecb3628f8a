#pragma once

#include <vector>

#include "common/shx/shape_interpreter.h"

// Collects every stroke as its start and end point, in drawing order.
class ShapeToPoints : public CShapeSink {
 public:
  void PenDown(const ShxPen&) override {}
  void LineTo(const ShxPen& from, const ShxPen& to) override {
    points.push_back(from);
    points.push_back(to);
  }
  void PenUp() override {}
  void GlyphFinished() override {}

  std::vector<ShxPen> points;
};
