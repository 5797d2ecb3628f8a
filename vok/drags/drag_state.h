#pragma once

#include "platform/host/resbuf.h"

// What the tracked input and the selection drags share while one of them runs;
// every drag sets the parts it uses before it starts.
struct DragState {
  double basePoint[3] = {0, 0, 0};  // UCS: where the filter, rubber line and coordinates measure from
  bool filterOn = false;            // off: points pass the filter unchanged
  bool rubberLineOn = false;
  double rubberLineEnd[3] = {0, 0, 0};  // end of the rubber line last drawn
  enum class Exchange { Off, On, BoxLeft } exchangeCheck = Exchange::Off;
  double fixedRotation = 0;         // radians, dragm1
  double boxCentre[3] = {0, 0, 0};  // dragm1: where the cursor left the box, once it did
  double viewSize = 0;              // the view as seen at the last view check
  double viewCentre[2] = {0, 0};
  // grread1
  AdsName trackPoint;               // the temporary POINT entity; all zero for none
  double cursorPoint[2] = {0, 0};
  bool armed = false;
  double lastMotion[2] = {0, 0};
};

extern DragState Drag;

// A drawing closes: grread1's temporary point belongs to it.
void ForgetTrackPoint();
