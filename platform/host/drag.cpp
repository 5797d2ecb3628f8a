/*
 * Runs a drag from the scripted input: acedDragGen reads input events until one ends the drag,
 * passing each drag sample through the caller's sample function and recording the matrix it
 * returns. The "drag" recorder, registered during static initialization, hands out the recorded
 * matrices and clears them.
 */
#include "platform/host/drag.h"

#include <array>
#include <utility>
#include <vector>

#include "platform/host/desktop/desktop_control.h"
#include "platform/host/host_control.h"
#include "platform/host/host_state.h"
#include "platform/host/input.h"
#include "platform/host/output.h"
#include "platform/host/scripting.h"

namespace {

using Matrix = std::array<std::array<double, 4>, 4>;

// The matrices the set was shown with, one per accepted sample.
std::vector<Matrix>& Shown() {
  // Allocated once and never deleted, so it stays usable during static destruction.
  static auto* shown = new std::vector<Matrix>();
  return *shown;
}

// "drag": the matrix of each sample the set was shown with, as four rows of four reals.
const bool dragRecorder = [] {
  HostRegisterRecorder("drag", [] {
    ChainBuilder chain;
    // exchange empties the list as it is read, so each recording returns only the samples since
    // the last one.
    for (const Matrix& m : std::exchange(Shown(), {})) {
      chain.OpenList();
      for (const auto& row : m) {
        chain.OpenList();
        for (double v : row) chain.AddReal(v);
        chain.CloseList();
      }
      chain.CloseList();
    }
    return chain.Release();
  });
  return true;
}();

int Sample(DragSampleFunction sample, const double point[3]) {
  // The sample function gets the identity matrix and a copy of the point, so changing either
  // leaves the event untouched.
  double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  double p[3] = {point[0], point[1], point[2]};
  // A sample that does not return RTNORM records nothing and ends the whole drag with RTREJ.
  if (sample(p, m) != RTNORM) return RTREJ;
  Matrix shown;
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) shown[r][c] = m[r][c];
  Shown().push_back(shown);
  return RTNORM;
}

}  // namespace

int acedDragGen(const AdsName&, HostStringView prompt, int, DragSampleFunction sample, double result[3]) {
  if (!prompt.empty()) acutPrintf(prompt);
  InputEvent event;
  while (HostNextInput(event)) {
    switch (event.kind) {
      case InputKind::DragSample:
        if (sample && Sample(sample, event.point) != RTNORM) return RTREJ;
        break;
      case InputKind::Point:
        for (int i = 0; i < 3; ++i) result[i] = event.point[i];
        return RTNORM;
      case InputKind::Enter:
        // The key reaches the window-message filters as it ends the drag.
        win::HostPressKey(0x0D);
        return RTNONE;
      // A right click ends the drag like Enter but sends no key.
      case InputKind::RightClick: return RTNONE;
      case InputKind::Keyword: HostSetInputText(event.text); return RTKWORD;
      case InputKind::Text: HostSetInputText(event.text); return RTSTR;
      case InputKind::UserBreak: return RTCAN;
      default: break;
    }
  }
  // Input running out counts as a cancel.
  return RTCAN;
}
