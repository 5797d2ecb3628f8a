// LINE at the command line: a first point, then each next point draws a line from
// the one before on the current layer; Enter ends it. Points are in the UCS.
#include "platform/host/command_effects/command_engine.h"
#include "platform/host/database/entities.h"
#include "platform/host/database/transforms.h"
#include "platform/host/views/sysvars.h"

namespace {

void DrawLine(const double from[3], const double to[3]) {
  double a[3], b[3];
  UcsToWorld(from, a);
  UcsToWorld(to, b);
  ResBuf* line = acutBuildList({{RTDXF0, HostFromUtf8("LINE")},
                                {8, CommandTextVar("CLAYER")},
                                {10, std::array<double, 3>{a[0], a[1], a[2]}},
                                {11, std::array<double, 3>{b[0], b[1], b[2]}}});
  acdbEntMake(line);
  acutRelRb(line);
}

// The next point; Enter answers false.
bool ReadPoint(const CommandAnswer& answer, double point[3]) {
  if (answer.Point(point)) {
    SetCommandVar("LASTPOINT", point);
    return true;
  }
  return false;
}

CommandTask Line(CommandPrompts& prompts) {
  double last[3];
  for (;;) {
    const CommandAnswer first = co_await prompts.Next();
    if (first.Empty()) co_return;
    if (ReadPoint(first, last)) break;
    CommandPrompts::Refuse("Point or option keyword required.");
  }
  for (;;) {
    const CommandAnswer next = co_await prompts.Next();
    if (next.Empty()) co_return;
    double point[3];
    if (!ReadPoint(next, point)) {
      CommandPrompts::Refuse("Point or option keyword required.");
      continue;
    }
    DrawLine(last, point);
    std::copy(point, point + 3, last);
  }
}

const bool defined = (HostDefineCommand("LINE", Line), true);

}  // namespace
