#include "platform/host/input/drag.h"

#include <array>
#include <utility>
#include <vector>

#include "platform/host/database/selection.h"
#include "platform/host/desktop/desktop_control.h"
#include "platform/host/host_control.h"
#include "platform/host/host_state.h"
#include "platform/host/input/input.h"
#include "platform/host/output.h"
#include "platform/host/scripting/scripting.h"

namespace {

using Matrix = std::array<std::array<double, 4>, 4>;

// One accepted sample: the matrix the set was shown with, and the set's members
// then, so a script sees a drag of the wrong set or of an empty one.
struct ShownSample {
  Matrix matrix;
  std::vector<AdsName> members;
};

std::vector<ShownSample>& Shown() {
  static auto* shown = new std::vector<ShownSample>();
  return *shown;
}

// "drag": each sample the set was shown with, as four rows of four reals (the
// matrix) followed by the list of the set's members.
const bool dragRecorder = [] {
  HostRegisterRecorder("drag", [] {
    ChainBuilder chain;
    for (const ShownSample& s : std::exchange(Shown(), {})) {
      chain.OpenList();
      for (const auto& row : s.matrix) {
        chain.OpenList();
        for (double v : row) chain.AddReal(v);
        chain.CloseList();
      }
      chain.OpenList();
      for (const AdsName& member : s.members) chain.AddName(member);
      chain.CloseList();
      chain.CloseList();
    }
    return chain.Release();
  });
  return true;
}();

std::vector<AdsName> Members(const AdsName& set) {
  std::vector<AdsName> members;
  std::int32_t length = 0;
  if (acedSSLength(set, length) != RTNORM) return members;
  for (std::int32_t i = 0; i < length; ++i)
    if (AdsName entity; acedSSName(set, i, entity) == RTNORM) members.push_back(entity);
  return members;
}

int Sample(const AdsName& set, DragSampleFunction sample, const double point[3]) {
  double m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  double p[3] = {point[0], point[1], point[2]};
  if (sample(p, m) != RTNORM) return RTREJ;
  ShownSample shown{{}, Members(set)};
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c) shown.matrix[r][c] = m[r][c];
  Shown().push_back(std::move(shown));
  return RTNORM;
}

}  // namespace

int acedDragGen(const AdsName& set, HostStringView prompt, int, DragSampleFunction sample, double result[3]) {
  if (!prompt.empty()) acutPrintf(prompt);
  InputEvent event;
  while (HostNextInput(event)) {
    switch (event.kind) {
      case InputKind::DragSample:
        if (sample && Sample(set, sample, event.point) != RTNORM) return RTREJ;
        break;
      case InputKind::Point:
        for (int i = 0; i < 3; ++i) result[i] = event.point[i];
        return RTNORM;
      case InputKind::Enter:
        // The key reaches the window-message filters as it ends the drag.
        win::HostPressKey(0x0D);
        return RTNONE;
      case InputKind::RightClick: return RTNONE;
      case InputKind::Keyword: HostSetInputText(event.text); return RTKWORD;
      case InputKind::Text: HostSetInputText(event.text); return RTSTR;
      case InputKind::UserBreak: return RTCAN;
      default: break;
    }
  }
  return RTCAN;
}
