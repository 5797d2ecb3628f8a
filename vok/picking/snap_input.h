#pragma once

#include <cstdint>

// What the point inputs with temporary object-snap modes (getinters, getspt) share.

// The running snaps for one input, and what gives them back afterwards.
class InputSnapModes {
 public:
  // With the snap helpers on OSMODE becomes `modes`; off, the user's remembered
  // modes come back for the input.
  explicit InputSnapModes(short modes);
  InputSnapModes(const InputSnapModes&) = delete;
  InputSnapModes& operator=(const InputSnapModes&) = delete;
  ~InputSnapModes();

 private:
  bool helpers_;
  short saved_ = 0;
  int16_t restored_ = -1;
};

// Answers the keyword or text the input took; nil when there is none.
int AnswerKeyword();
