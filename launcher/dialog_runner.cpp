/*
 * Drives a LauncherDialog model from an event source and a view. RunDialog opens the dialog, then
 * loops: it shows the dialog and waits on DialogEvents::Next, using the next countdown tick as the
 * deadline while the timer runs. Events become handler calls, a passed deadline becomes OnTimer,
 * and no event with no deadline becomes OnCancel. The tick schedule restarts whenever the dialog's
 * timerStarts counter changes. ScriptedEvents replays timed events on a clock that only the script
 * moves, while UnattendedEvents only sleeps on the steady clock until each deadline.
 */
#include "launcher/dialog_runner.h"

#include <chrono>
#include <thread>

namespace {

// Maps a pressed control to its handler; controls without one, such as the list or the page, do
// nothing here.
void PressControl(LauncherDialog& dialog, int control) {
  switch (control) {
    case kOkButton: dialog.OnOK(); break;
    case kCancelButton: dialog.OnCancel(); break;
    case kSettingsButton: dialog.OnExpandSettings(); break;
    case kApplyButton: dialog.OnApplyDownTime(); break;
    case kMinusButton: dialog.OnDownTimeMinus(); break;
    case kPlusButton: dialog.OnDownTimePlus(); break;
    default: break;
  }
}

}  // namespace

DialogEnd RunDialog(LauncherDialog& dialog, DialogEvents& events, DialogView& view) {
  dialog.OnInitDialog();
  // Taken after OnInitDialog has started the timer, so that start is not seen as a restart below;
  // the first tick comes one period after the loop begins.
  int timerStarts = dialog.timerStarts;
  std::int64_t nextTick = events.NowMs() + kCountdownPeriodMs;
  int focus = 0;
  while (dialog.end == DialogEnd::Open) {
    view.Show(dialog);
    // Without a running timer there is no deadline, so Next waits for a user event only.
    const auto deadline = dialog.timerRunning ? std::optional(nextTick) : std::nullopt;
    const auto event = events.Next(deadline);
    if (!event) {
      // No event and no deadline means nothing can ever happen again, so the dialog ends as
      // cancelled instead of waiting forever.
      if (!deadline) dialog.OnCancel();
      else {
        // The next tick is scheduled from the previous deadline, not from now, so late returns do
        // not stretch the period: ticks due at 1000, 2000 and 3000 ms stay there.
        nextTick += kCountdownPeriodMs;
        dialog.OnTimer(kCountdownTimer);
      }
    } else {
      // Only clicks, keys and list selections move focus away from the edit; a Type event keeps it
      // there, and Escape leaves focus unchanged.
      const bool pressed = event->kind == DialogEvent::Click || event->kind == DialogEvent::Key;
      // Leaving the edit for another control is its focus loss.
      if (focus == kDownTimeEdit && ((pressed && event->control != kDownTimeEdit) || event->kind == DialogEvent::Select))
        dialog.OnDownTimeKillFocus();
      switch (event->kind) {
        case DialogEvent::Click:
          // A click first stops the countdown, then is handled like a key press on the same
          // control.
          dialog.OnLeftButtonDown(event->control);
          [[fallthrough]];
        case DialogEvent::Key:
          focus = event->control;
          PressControl(dialog, event->control);
          break;
        case DialogEvent::Select:
          focus = kReleaseList;
          // An index outside the list is ignored, but the list still takes focus.
          if (event->index >= 0 && event->index < static_cast<int>(dialog.list.size())) dialog.selected = event->index;
          break;
        case DialogEvent::Type:
          focus = kDownTimeEdit;
          // Only the text changes; downTime is read from it when a handler calls
          // TakeControlValues.
          dialog.editText = event->text;
          break;
        case DialogEvent::Escape:
          dialog.OnCancel();
          break;
      }
    }
    // A handler that restarted the timer has bumped timerStarts, so the period starts again from
    // now; for example, applying at 4300 ms puts the next tick at 5300 ms.
    if (dialog.timerStarts != timerStarts) {
      timerStarts = dialog.timerStarts;
      nextTick = events.NowMs() + kCountdownPeriodMs;
    }
  }
  // One last show, so the view also shows the final state, such as a message queued by the handler
  // that ended the dialog.
  view.Show(dialog);
  return dialog.end;
}

ScriptedEvents::ScriptedEvents(std::vector<std::pair<std::int64_t, DialogEvent>> script)
    : script_(std::move(script)) {}

std::optional<DialogEvent> ScriptedEvents::Next(std::optional<std::int64_t> deadlineMs) {
  // A scripted event is delivered only if it is due strictly before the deadline; with an event at
  // 2000 and a deadline of 2000, the tick fires first.
  if (next_ < script_.size() && (!deadlineMs || script_[next_].first < *deadlineMs)) {
    // The clock never goes back, even for script times already passed.
    now_ = std::max(now_, script_[next_].first);
    return script_[next_++].second;
  }
  // With a deadline the clock jumps to it; with none and an exhausted script, the clock stays put
  // and nothing is returned, which RunDialog treats as the user having gone.
  if (deadlineMs) now_ = std::max(now_, *deadlineMs);
  return std::nullopt;
}

// Milliseconds on the monotonic clock; only differences between readings are meaningful.
std::int64_t SteadyNowMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

UnattendedEvents::UnattendedEvents() : start_(SteadyNowMs()) {}

// Measured from construction, so the deadlines RunDialog derives from NowMs use this same clock.
std::int64_t UnattendedEvents::NowMs() const { return SteadyNowMs() - start_; }

// Never yields an event: with a deadline it sleeps until the deadline has passed, and without one
// it returns at once, which ends the dialog as cancelled.
std::optional<DialogEvent> UnattendedEvents::Next(std::optional<std::int64_t> deadlineMs) {
  if (deadlineMs) {
    const auto wait = *deadlineMs - NowMs();
    if (wait > 0) std::this_thread::sleep_for(std::chrono::milliseconds(wait));
  }
  return std::nullopt;
}
