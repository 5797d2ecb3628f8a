#pragma once

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "launcher/dialog_runner.h"

// The dialog as lines of UTF-8 text: title, information page, release list,
// countdown and buttons, the settings row when open, and the message boxes.
std::vector<std::string> DialogLines(const LauncherDialog& dialog);

// Without a terminal: writes each line when it first appears or changes, so the
// output is a transcript of the run.
class TranscriptView : public DialogView {
 public:
  explicit TranscriptView(std::FILE* out) : out_(out) {}
  void Show(const LauncherDialog& dialog) override;

 private:
  std::FILE* out_;
  std::vector<std::string> shown_;
};

// On a terminal: redraws the dialog in place.
class TerminalView : public DialogView {
 public:
  void Show(const LauncherDialog& dialog) override;
};

// Keys of a terminal in raw mode: Up/Down choose the release, Enter confirms,
// Esc or q quits, s opens the settings row, - and + change the countdown length,
// digits and Backspace edit it, a applies it, and the space bar counts as a click
// on the page (it stops the countdown).
class TerminalEvents : public DialogEvents {
 public:
  explicit TerminalEvents(const LauncherDialog& dialog);
  ~TerminalEvents() override;
  std::optional<DialogEvent> Next(std::optional<std::int64_t> deadlineMs) override;
  std::int64_t NowMs() const override;

 private:
  std::optional<DialogEvent> Translate(const std::string& key);
  const LauncherDialog& dialog_;
  std::int64_t start_;
  bool raw_ = false;
  struct Saved;
  std::unique_ptr<Saved> saved_;
};
