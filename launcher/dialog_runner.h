#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "launcher/launcher_dialog.h"

// What a user does to the dialog. A click is a left-button press on a control (it
// stops the countdown); a key presses a control from the keyboard (it does not).
struct DialogEvent {
  enum Kind { Click, Key, Select, Type, Escape } kind = Click;
  int control = 0;   // Click, Key
  int index = 0;     // Select: the list entry
  std::string text;  // Type: the edit's new text (code page 936)
};

// Where the events come from, with the clock they are timed by (milliseconds since
// the dialog opened).
class DialogEvents {
 public:
  virtual ~DialogEvents() = default;
  // The next event before the deadline; nothing when the deadline came first, or,
  // without a deadline, when no event will ever come.
  virtual std::optional<DialogEvent> Next(std::optional<std::int64_t> deadlineMs) = 0;
  virtual std::int64_t NowMs() const = 0;
};

class DialogView {
 public:
  virtual ~DialogView() = default;
  virtual void Show(const LauncherDialog& dialog) = 0;
};

// Opens the dialog and runs it until it ends; the countdown timer fires every
// period from its (re)start. With no event to come and no timer running, the user
// has gone and the dialog ends as cancelled.
DialogEnd RunDialog(LauncherDialog& dialog, DialogEvents& events, DialogView& view);

// Events at fixed times on a clock that only the script moves (tests).
class ScriptedEvents : public DialogEvents {
 public:
  explicit ScriptedEvents(std::vector<std::pair<std::int64_t, DialogEvent>> script);
  std::optional<DialogEvent> Next(std::optional<std::int64_t> deadlineMs) override;
  std::int64_t NowMs() const override { return now_; }

 private:
  std::vector<std::pair<std::int64_t, DialogEvent>> script_;
  std::size_t next_ = 0;
  std::int64_t now_ = 0;
};

// No user at all: time passes on the real clock until the deadline.
class UnattendedEvents : public DialogEvents {
 public:
  UnattendedEvents();
  std::optional<DialogEvent> Next(std::optional<std::int64_t> deadlineMs) override;
  std::int64_t NowMs() const override;

 private:
  std::int64_t start_;
};

std::int64_t SteadyNowMs();
