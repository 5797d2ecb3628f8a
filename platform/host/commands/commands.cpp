#include "platform/host/commands/commands.h"

#include <map>
#include <memory>

#include "platform/host/command_effects/command_engine.h"
#include "platform/host/documents/documents.h"
#include "platform/host/documents/editor.h"
#include "platform/host/host_control.h"
#include "platform/host/host_state.h"
#include "platform/host/output.h"

namespace {

struct Command {
  HostString group;
  int flags = 0;
  CommandFunction function = nullptr;
};

std::map<HostString, Command>& Commands() {  // keyed by upper-case global name
  static std::map<HostString, Command> commands;
  return commands;
}

std::vector<std::string>& Tokens() {
  static std::vector<std::string> tokens;
  return tokens;
}

struct HostCommand {
  CommandBody body = nullptr;
  bool transparent = false;
};

std::map<HostString, HostCommand>& Bodies() {  // host commands, by upper-case name
  static std::map<HostString, HostCommand> bodies;
  return bodies;
}

// A host command waiting for the answers of a later call.
struct Run {
  CommandPrompts prompts;
  CommandTask task;
  int level = 0;  // its place among the commands under way, from 0
};

using Runs = std::vector<std::unique_ptr<Run>>;

std::map<const Document*, Runs>& RunsByDrawing() {
  static std::map<const Document*, Runs> runs;
  return runs;
}

// The host commands waiting in the current drawing, innermost last: a transparent
// one waits inside the command it interrupted, which goes on at its own prompt
// when it ends. A command waits in the drawing it started in and takes the
// answers of command calls made there alone.
Runs& Waiting() { return RunsByDrawing()[curDoc()]; }

// True while a command body runs: a command call from inside it (a reactor the
// body's changes notify) is refused, so a running body is never fed again.
bool bodyRunning = false;

struct BodyRunning {
  BodyRunning() { bodyRunning = true; }
  ~BodyRunning() { bodyRunning = false; }
};

std::string TokenText(const ResBuf& item) {
  char buffer[128];
  switch (item.type) {
    case RTSTR:
      return HostToUtf8(item.value.string ? item.value.string : HostString().c_str());
    case RTSHORT:
      return std::to_string(item.value.integer);
    case RTLONG:
      return std::to_string(item.value.longInt);
    case RTREAL:
    case RTANG:
      std::snprintf(buffer, sizeof buffer, "%.15g", item.value.real);
      return buffer;
    case RTPOINT:
      std::snprintf(buffer, sizeof buffer, "%.15g,%.15g", item.value.point[0], item.value.point[1]);
      return buffer;
    case RT3DPOINT:
      std::snprintf(buffer, sizeof buffer, "%.15g,%.15g,%.15g", item.value.point[0], item.value.point[1],
                    item.value.point[2]);
      return buffer;
    case RTENAME:
    case RTPICKS:
      std::snprintf(buffer, sizeof buffer, "<%lld>", static_cast<long long>(item.value.name.id[1]));
      return buffer;
    case RTNONE:
      return "";
    default:
      return "<" + std::to_string(item.type) + ">";
  }
}

// Strips the prefixes that only choose the English or built-in form of a command.
HostString CommandKey(HostStringView name) {
  size_t start = 0;
  while (start < name.size() && (name[start] == '.' || name[start] == '_' || name[start] == '\'')) ++start;
  return HostUpper(name.substr(start));
}

// Ends the run whose command returned (no longer among the waiting ones). A
// failure ends every command under way, those a transparent one interrupted too.
void Finish(Run& run) {
  const bool failed = run.task.Failed() || run.prompts.Failed();
  if (failed) Waiting().clear();
  HostEndCommand(failed ? EditorEvent::CommandFailed : EditorEvent::CommandEnded);
}

// The name a command is under way as: a transparent one inside another keeps its apostrophe.
HostString UnderWayName(const HostString& key, bool transparent) { return transparent ? HostFromUtf8("'") + key : key; }

// A transparent command nests one level: inside another transparent one the
// host refuses it with its message, and the command waiting asks again.
bool NestingRefused(bool transparent) {
  if (!transparent || !HostTransparentUnderWay()) return false;
  acutPrintf(HostFromUtf8("\n** Nested transparent commands not allowed. **"));
  return true;
}

// Starts the named command, transparently inside the one waiting when `transparent`.
// Answers true when the command is one the stand-in does not carry out: it then
// takes the rest of the call and ends with it.
bool Start(HostStringView name, bool transparent = false) {
  if (NestingRefused(transparent)) return false;
  const HostString key = CommandKey(name);
  HostBeginCommand(UnderWayName(key, transparent));
  auto body = Bodies().find(key);
  if (body == Bodies().end()) return true;
  auto run = std::make_unique<Run>();
  run->level = HostCommandDepth() - 1;
  {
    BodyRunning running;
    run->task = body->second.body(run->prompts);
  }
  if (run->task.Done())
    Finish(*run);
  else
    Waiting().push_back(std::move(run));
  return false;
}

// Whether the token starts a host command that runs transparently inside the
// waiting one: its name typed with a leading '.
bool StartsTransparent(const CommandAnswer& token) {
  if (Waiting().empty() || token.type != RTSTR || token.text.empty() || token.text[0] != '\'') return false;
  auto body = Bodies().find(CommandKey(token.text));
  return body != Bodies().end() && body->second.transparent;
}

void Answer(const CommandAnswer& answer) {
  Run& run = *Waiting().back();
  run.prompts.Give(answer);
  {
    BodyRunning running;
    run.task.Resume();
  }
  if (!run.task.Done()) return;
  std::unique_ptr<Run> ended = std::move(Waiting().back());
  Waiting().pop_back();
  Finish(*ended);
}

// Runs a registered command, transparently inside the one under way when `transparent`.
void RunRegistered(const std::map<HostString, Command>::value_type& command, bool transparent) {
  if (NestingRefused(transparent)) return;
  HostBeginCommand(UnderWayName(command.first, transparent));
  command.second.function();
  HostEndCommand();
}

// A command call names plug-in commands as the command line does: between
// commands any registered one runs, inside a running command only a transparent
// one typed with a leading '. Answers whether the token ran one.
bool RanRegistered(const CommandAnswer& token, bool commandUnderWay) {
  if (token.type != RTSTR || token.Empty()) return false;
  auto found = Commands().find(CommandKey(token.text));
  if (found == Commands().end()) return false;
  if (commandUnderWay && (token.text[0] != '\'' || !(found->second.flags & ACRX_CMD_TRANSPARENT))) return false;
  RunRegistered(*found, commandUnderWay);
  return true;
}

// Cancelling ends every command under way, transparent ones and those they interrupted.
void CancelWaiting() {
  if (Waiting().empty()) return;
  Waiting().clear();
  HostEndCommand(EditorEvent::CommandCancelled);
}

}  // namespace

void HostCancelInnermostCommand() {
  Runs& waiting = Waiting();
  if (!waiting.empty() && waiting.back()->level == HostCommandDepth() - 1) waiting.pop_back();
  HostEndInnermostCommand(EditorEvent::CommandCancelled);
}

void ReleaseDocumentCommands() {
  Waiting().clear();
  HostEndCommand(EditorEvent::CommandCancelled);
  RunsByDrawing().erase(curDoc());
}

int acedAddCommand(HostStringView group, HostStringView globalName, HostStringView, int flags,
                   CommandFunction function) {
  HostString key = HostUpper(globalName);
  if (key.empty() || !function || Commands().count(key)) return RTERROR;
  Commands()[key] = Command{HostUpper(group), flags, function};
  return RTNORM;
}

int acedRemoveGroup(HostStringView group) {
  HostString key = HostUpper(group);
  size_t removed = std::erase_if(Commands(), [&](const auto& entry) { return entry.second.group == key; });
  return removed ? RTNORM : RTERROR;
}

bool HostCommandDefined(HostStringView name) { return Commands().count(CommandKey(name)) > 0; }

int HostRunCommand(HostStringView name) {
  auto found = Commands().find(CommandKey(name));
  if (found == Commands().end()) {
    Tokens().push_back(HostToUtf8(name));
    return RTERROR;
  }
  RunRegistered(*found, HostCommandDepth() > 0);
  return RTNORM;
}

void HostDefineCommand(std::string_view name, CommandBody body, bool transparent) {
  Bodies()[HostUpper(HostFromUtf8(name))] = HostCommand{body, transparent};
}

int acedCommand(const ResBuf* tokens) {
  if (bodyRunning) return RTREJ;
  if (!tokens) {
    CancelWaiting();
    return RTNORM;
  }
  bool unknown = false;
  for (const ResBuf* t = tokens; t; t = t->next) {
    Tokens().push_back(TokenText(*t));
    CommandAnswer answer = CommandAnswer::From(*t);
    if (RanRegistered(answer, unknown || !Waiting().empty()) || unknown) continue;
    if (StartsTransparent(answer))
      Start(answer.text, true);
    else if (!Waiting().empty())
      Answer(answer);
    else if (answer.type == RTSTR && !answer.Empty())
      unknown = Start(answer.text);
  }
  if (unknown) HostEndCommand();
  return RTNORM;
}

int acedCommand(std::initializer_list<RbItem> tokens) {
  ResBuf* chain = acutBuildList(tokens);
  int status = acedCommand(chain);
  acutRelRb(chain);
  return status;
}

std::vector<std::string> HostTakeCommandTokens() {
  std::vector<std::string> out;
  out.swap(Tokens());
  return out;
}

void ResetCommands() {
  Commands().clear();
  RunsByDrawing().clear();
}
