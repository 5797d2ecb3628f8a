/*
 * Renders a LauncherDialog as UTF-8 text lines and reads a raw-mode terminal as dialog events.
 * DialogLines builds the lines from the dialog's public state, converting each code page 936
 * field. TranscriptView prints only the lines that changed since its last call, while TerminalView
 * clears and redraws everything. TerminalEvents puts standard input into non-canonical, no-echo
 * mode for its lifetime, polls it up to each deadline and maps each read to at most one event,
 * using the dialog's current list, selection and edit text.
 */
#include "launcher/dialog_views.h"

#include <poll.h>
#include <termios.h>
#include <unistd.h>

#include "platform/win/codepage.h"

namespace {

// Dialog fields are code page 936; the fixed labels in this file are already UTF-8 literals and
// are not converted.
std::string Utf8(const std::string& cp936) { return win::Cp936ToUtf8(cp936); }

}  // namespace

std::vector<std::string> DialogLines(const LauncherDialog& dialog) {
  std::vector<std::string> lines;
  lines.push_back("[" + Utf8(dialog.title) + "]");
  lines.push_back("page: " + Utf8(dialog.webPage));
  lines.push_back("启动AutoCAD版本");
  // The selected entry is marked; with selected at -1, no entry is.
  for (std::size_t i = 0; i < dialog.list.size(); ++i)
    lines.push_back((static_cast<int>(i) == dialog.selected ? "  > " : "    ") + Utf8(dialog.list[i].text));
  lines.push_back(Utf8(dialog.countdownText) + "  [" + Utf8(dialog.settingsButtonText) + "] [确定] [退出]");
  // The settings row exists only while the panel is expanded.
  if (dialog.expanded) lines.push_back("倒计时设置(秒) [-] " + Utf8(dialog.editText) + " [+] [应用修改]");
  for (const auto& message : dialog.messages) lines.push_back("! " + Utf8(message));
  return lines;
}

void TranscriptView::Show(const LauncherDialog& dialog) {
  const auto lines = DialogLines(dialog);
  // Lines are compared by position, so a line inserted in the middle makes every later line differ
  // and print again.
  for (std::size_t i = 0; i < lines.size(); ++i)
    if (i >= shown_.size() || shown_[i] != lines[i]) std::fprintf(out_, "%s\n", lines[i].c_str());
  std::fflush(out_);
  // Lines that disappear are simply not printed, and the next frame is compared against this one
  // as a whole.
  shown_ = lines;
}

void TerminalView::Show(const LauncherDialog& dialog) {
  // ANSI cursor-home and clear-screen sequences, so each frame replaces the last.
  std::string screen = "\x1b[H\x1b[2J";
  for (const auto& line : DialogLines(dialog)) screen += line + "\r\n";
  screen += "\r\n(↑↓ 选择  Enter 确定  Esc 退出  s 设置  空格 停止倒计时)\r\n";
  std::fputs(screen.c_str(), stdout);
  std::fflush(stdout);
}

// Keeps the termios type out of the header, which declares Saved only by name.
struct TerminalEvents::Saved {
  termios mode;
};

TerminalEvents::TerminalEvents(const LauncherDialog& dialog) : dialog_(dialog), start_(SteadyNowMs()) {
  saved_ = std::make_unique<Saved>();
  // When standard input is no terminal, tcgetattr fails, raw_ stays false and the destructor
  // restores nothing.
  if (tcgetattr(STDIN_FILENO, &saved_->mode) == 0) {
    termios raw = saved_->mode;
    // Non-canonical with no echo: each key arrives at once and is not printed over the redrawn
    // screen.
    raw.c_lflag &= static_cast<tcflag_t>(~(ICANON | ECHO));
    // A read returns as soon as one byte is available, with no timer between bytes.
    raw.c_cc[VMIN] = 1;
    raw.c_cc[VTIME] = 0;
    raw_ = tcsetattr(STDIN_FILENO, TCSANOW, &raw) == 0;
  }
}

TerminalEvents::~TerminalEvents() {
  // Restores the mode read at construction, but only if it was changed.
  if (raw_) tcsetattr(STDIN_FILENO, TCSANOW, &saved_->mode);
}

std::int64_t TerminalEvents::NowMs() const { return SteadyNowMs() - start_; }

std::optional<DialogEvent> TerminalEvents::Next(std::optional<std::int64_t> deadlineMs) {
  for (;;) {
    // Milliseconds left to the deadline, never below 0, so a passed deadline polls without
    // waiting; -1 waits with no limit.
    const int timeout = deadlineMs ? static_cast<int>(std::max<std::int64_t>(0, *deadlineMs - NowMs())) : -1;
    pollfd fd{STDIN_FILENO, POLLIN, 0};
    const int ready = poll(&fd, 1, timeout);
    if (ready == 0) return std::nullopt;
    // A failed poll, such as one broken by a signal, is retried with a timeout recomputed from the
    // clock.
    if (ready < 0) continue;
    char buffer[8];
    // Translate matches the bytes of one read as a whole, so an arrow key's sequence must arrive
    // in a single read of at most 8 bytes.
    const auto n = read(STDIN_FILENO, buffer, sizeof buffer);
    if (n <= 0) return DialogEvent{DialogEvent::Escape};  // the terminal is gone
    // Keys with no meaning yield no event, and the loop polls again toward the same deadline.
    if (auto event = Translate(std::string(buffer, static_cast<std::size_t>(n)))) return event;
  }
}

std::optional<DialogEvent> TerminalEvents::Translate(const std::string& key) {
  const int count = static_cast<int>(dialog_.list.size());
  // Up and Down move the selection by one, held to the list's ends; an index still out of range,
  // as with an empty list, is dropped by RunDialog.
  if (key == "\x1b[A") return DialogEvent{DialogEvent::Select, 0, std::max(0, dialog_.selected - 1)};
  if (key == "\x1b[B") return DialogEvent{DialogEvent::Select, 0, std::min(count - 1, dialog_.selected + 1)};
  // Only a lone Esc byte quits; escape sequences other than the two arrows are ignored.
  if (key == "\x1b" || key == "q") return DialogEvent{DialogEvent::Escape};
  if (key == "\r" || key == "\n") return DialogEvent{DialogEvent::Key, kOkButton};
  // A click rather than a key, so it stops the countdown without pressing anything.
  if (key == " ") return DialogEvent{DialogEvent::Click, kWebPage};
  if (key == "s") return DialogEvent{DialogEvent::Key, kSettingsButton};
  // The keys below act only while the settings row is shown.
  if (!dialog_.expanded) return std::nullopt;
  if (key == "-") return DialogEvent{DialogEvent::Key, kMinusButton};
  if (key == "+") return DialogEvent{DialogEvent::Key, kPlusButton};
  if (key == "a") return DialogEvent{DialogEvent::Key, kApplyButton};
  // Digits append to the current edit text: "1" then "5" gives "15".
  if (key.size() == 1 && key[0] >= '0' && key[0] <= '9')
    return DialogEvent{DialogEvent::Type, 0, 0, dialog_.editText + key};
  // Backspace drops the last byte; on an empty edit it gives no event.
  if ((key == "\x7f" || key == "\b") && !dialog_.editText.empty())
    return DialogEvent{DialogEvent::Type, 0, 0, dialog_.editText.substr(0, dialog_.editText.size() - 1)};
  return std::nullopt;
}
