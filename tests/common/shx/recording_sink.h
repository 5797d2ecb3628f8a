/*
 * Counts pen-down, pen-up, glyph-end and wrong-font calls and keeps every stroke's end points in
 * call order, so tests can check exactly what InterpretShape drew.
 */
#pragma once

#include <vector>

#include "common/shx/shape_interpreter.h"

// Records what a shape run hands its sink.
struct RecordingSink : CShapeSink {
  void PenDown(const ShxPen&) override { ++penDowns; }
  void LineTo(const ShxPen& from, const ShxPen& to) override { strokes.push_back({from, to}); }
  void PenUp() override { ++penUps; }
  void GlyphFinished() override { ++glyphs; }
  void FontFileWrong() override { ++wrong; }

  // One per LineTo call, with the pens as passed.
  struct Stroke {
    ShxPen from, to;
  };
  std::vector<Stroke> strokes;
  int penDowns = 0, penUps = 0, glyphs = 0, wrong = 0;
};
