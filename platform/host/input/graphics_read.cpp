/*
 * Answers acedGrRead from the raw input queue, with a kind code in *type and a short or point in
 * result, and registers the menu-item script event that queues menu picks for it to read.
 */
#include "platform/host/input/graphics_read.h"
#include "platform/host/host_control.h"

#include "platform/host/input/input.h"
#include "platform/host/scripting/scripting.h"

namespace {

bool IsInteger(const ResBuf* item) { return item && (item->type == RTSHORT || item->type == RTLONG); }

int IntegerOf(const ResBuf* item) { return item->type == RTSHORT ? item->value.integer : item->value.longInt; }

// (menu-item TYPE N): item N of the buttons menu (TYPE 6) or the auxiliary menu (TYPE 11).
const bool menuItemEvent = [] {
  HostRegisterScriptEvent("menu-item", [](const ResBuf* a) {
    // Exactly two integers; a third argument or a real makes the event fail.
    if (!IsInteger(a) || !IsInteger(a->next) || a->next->next) return false;
    int type = IntegerOf(a);
    if (type != 6 && type != 11) return false;
    InputEvent event{InputKind::MenuItem};
    event.wParam = type;
    event.code = IntegerOf(a->next);
    HostQueueInput(event);
    return true;
  });
  return true;
}();

// The code is narrowed to short, the only integer field the answer uses.
void Answer(int* type, int kind, ResBuf* result, int code) {
  *type = kind;
  result->type = RTSHORT;
  result->value.integer = static_cast<short>(code);
}

void AnswerPoint(int* type, int kind, ResBuf* result, const double point[3]) {
  *type = kind;
  result->type = RT3DPOINT;
  for (int i = 0; i < 3; ++i) result->value.point[i] = point[i];
}

}  // namespace

int acedGrRead(int track, int* type, ResBuf* result) {
  // Returns before any event is taken, so nothing leaves the queue.
  if (!type || !result) return RTERROR;
  InputEvent event;
  while (HostTakeInput(event)) {
    switch (event.kind) {
      case InputKind::DragSample:
        // Cursor samples are answered only when bit 0 of track is set; otherwise they are dropped
        // and the loop reads on.
        if (track & 1) {
          AnswerPoint(type, 5, result, event.point);
          return RTNORM;
        }
        break;
      case InputKind::Point: AnswerPoint(type, 3, result, event.point); return RTNORM;
      case InputKind::Enter: Answer(type, 2, result, 13); return RTNORM;
      case InputKind::MenuItem: Answer(type, event.wParam, result, event.code); return RTNORM;
      case InputKind::Message:
        // Only a key or character no filter consumed answers, as kind 2 with that character; a
        // consumed message is passed over.
        if (unsigned character = HostDeliverMessageEvent(event)) {
          Answer(type, 2, result, static_cast<int>(character));
          return RTNORM;
        }
        break;
      case InputKind::RightClick: HostDeliverMessageEvent(event); break;
      case InputKind::Script: HostRunScriptEvent(event); break;
      case InputKind::UserBreak:
        // A non-zero answer means the Esc reached the host (27); an Esc a filter consumed is
        // skipped.
        if (HostDeliverMessageEvent(event)) return RTCAN;
        break;
      default: break;
    }
  }
  // An empty queue answers as a cancel.
  return RTCAN;
}
