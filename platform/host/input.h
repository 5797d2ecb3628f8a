#pragma once

#include <vector>

#include "platform/host/resbuf.h"

// The user's input as a queue of events. Tests push events; the console asks the
// user when the queue is empty; in a batch run an empty queue answers as Esc.
enum class InputKind { Point, Entity, Keyword, Text, Enter, RightClick, Key, Message, DragSample, DialogAction, UserBreak };

struct InputEvent {
  InputKind kind = InputKind::UserBreak;
  double point[3] = {0, 0, 0};
  AdsName entity;
  HostString text;  // keyword, typed text, dialog action
  int code = 0;     // key code or window message
  int wParam = 0;
  int lParam = 0;
  std::vector<HostString> args;  // a dialog action's arguments
};

HOST_API void HostQueueInput(const InputEvent& event);
// The next event, removed from the queue; false when the queue is empty.
HOST_API bool HostNextInput(InputEvent& event);
// The next event without taking it; false when the queue is empty.
HOST_API bool HostPeekInput(InputEvent& event);
HOST_API bool HostInputPending();
HOST_API void HostClearInput();

// Window messages: the host shows the window messages at the head of the queue to
// the window-message filters before an input call takes its event, and, when idle
// (idle set), a right click there too. An input call that takes a right click
// shows it to the filters first as well.
HOST_API void HostPumpMessages(bool idle);
HOST_API void HostDeliverMessageEvent(const InputEvent& event);

// Whether the user pressed Esc: a queued user break is taken and answers 1.
HOST_API int acedUsrBrk();
