#pragma once

#include <coroutine>
#include <string>
#include <string_view>

#include "platform/host/resbuf.h"

// Host side: the host commands the stand-in carries out. A command is a coroutine
// over the answers to its prompts: it takes them one at a time with
// `co_await prompts.Next()`, acting on the drawing as it goes, and ends by
// returning. A command call feeds it the call's tokens; when they run out before
// the command ends, the command stays active (CMDACTIVE, CMDNAMES) and takes the
// tokens of the next call. An answer a prompt does not take is refused: the
// command prints why and asks again at the same prompt. Each command's source
// registers it with HostDefineCommand from a static initialiser.

// One answer to a prompt: a token of a command call, kept past the call.
struct HOST_API CommandAnswer {
  short type = RTNONE;
  HostString text;        // RTSTR
  double number = 0;      // RTSHORT, RTLONG, RTREAL, RTANG
  double point[3] = {};   // RTPOINT (z 0), RT3DPOINT
  AdsName name;           // RTENAME, RTPICKS

  static CommandAnswer From(const ResBuf& token);
  // Enter: an empty text or RTNONE.
  bool Empty() const;
  // Whether the answer gives the keyword, as the host takes keywords: the answer
  // (ASCII case aside, without the leading '_' of an English keyword) begins the
  // keyword and holds at least its leading capitals ("LOck" takes "lo" and "lock").
  bool Is(std::string_view keyword) const;
  // A number, or a text that reads wholly as one.
  bool Number(double& out) const;
  // An integer, or a text that reads wholly as one.
  bool Integer(long& out) const;
  // A point, or a text "x,y" or "x,y,z".
  bool Point(double out[3]) const;
  // The text of a text answer (UTF-8), empty for any other.
  std::string Utf8() const;
};

// The coroutine a command body returns.
class HOST_API CommandTask {
 public:
  struct promise_type {
    CommandTask get_return_object() { return CommandTask(Handle::from_promise(*this)); }
    std::suspend_never initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    // An error inside a command fails the command, never the caller.
    void unhandled_exception() noexcept { failed = true; }
    bool failed = false;
  };
  using Handle = std::coroutine_handle<promise_type>;

  CommandTask() = default;
  CommandTask(CommandTask&& other) noexcept : handle_(other.handle_) { other.handle_ = {}; }
  CommandTask& operator=(CommandTask&& other) noexcept;
  ~CommandTask();

  bool Done() const { return !handle_ || handle_.done(); }
  bool Failed() const { return handle_ && handle_.promise().failed; }
  void Resume() { handle_.resume(); }

 private:
  explicit CommandTask(Handle handle) : handle_(handle) {}
  Handle handle_;
};

// The answers of one run of a command.
class HOST_API CommandPrompts {
 public:
  struct Awaiter {
    CommandPrompts& prompts;
    bool await_ready() const noexcept { return false; }
    void await_suspend(std::coroutine_handle<>) const noexcept {}
    CommandAnswer await_resume() const { return prompts.answer_; }
  };
  // The next answer.
  Awaiter Next() { return Awaiter{*this}; }
  // Prints why an answer was refused; the command then asks again.
  static void Refuse(std::string_view utf8Reason);
  // The command ends as failed when it returns (CommandFailed to the reactors).
  void Fail() { failed_ = true; }
  bool Failed() const { return failed_; }
  // Hands the next answer to the command waiting for it (the command machinery only).
  void Give(const CommandAnswer& answer) { answer_ = answer; }

 private:
  CommandAnswer answer_;
  bool failed_ = false;
};

using CommandBody = CommandTask (*)(CommandPrompts& prompts);
// name: the command's English name without prefixes ("LAYER"); "." and "_"
// before a command's name in a call only choose its built-in English form. A
// transparent command named with a leading ' while another waits runs inside it
// (CMDNAMES "LINE'ZOOM"); the other takes the answers again once it ends.
HOST_API void HostDefineCommand(std::string_view name, CommandBody body, bool transparent = false);

// System variables as commands change them: also those programs may only read.
short CommandShortVar(std::string_view name);
HostString CommandTextVar(std::string_view name);
double CommandRealVar(std::string_view name);
void CommandPointVar(std::string_view name, double out[3]);
void SetCommandVar(std::string_view name, short value);
void SetCommandVar(std::string_view name, double value);
void SetCommandVar(std::string_view name, const double point[3]);

// A point given in the current UCS, in world coordinates.
void UcsToWorld(const double ucs[3], double world[3]);

// Defines the dimension variables (DIMSCALE, DIMASZ, ...) with their values in a
// new drawing, per drawing; DIMSTYLE names the current dimension style.
void DefineDimensionVariables();
