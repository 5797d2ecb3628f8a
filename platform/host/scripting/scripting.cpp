#include "platform/host/scripting/scripting.h"

#include <map>
#include <string>

#include "platform/host/host_control.h"
#include "platform/host/scripting/host_functions.h"

namespace {

std::string LowerAscii(std::string_view text) {
  std::string lower(text);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

std::map<std::string, ScriptEventParser>& EventParsers() {
  static std::map<std::string, ScriptEventParser> parsers;
  return parsers;
}

std::map<std::string, ScriptRecorder>& Recorders() {
  static std::map<std::string, ScriptRecorder> recorders;
  return recorders;
}

bool IsNumber(const ResBuf* item) {
  return item && (item->type == RTSHORT || item->type == RTLONG || item->type == RTREAL);
}

double NumberOf(const ResBuf* item) {
  if (item->type == RTSHORT) return item->value.integer;
  if (item->type == RTLONG) return item->value.longInt;
  return item->value.real;
}

// The coordinates of (x y [z]) or of a point item; false when neither.
bool ReadPoint(const ResBuf*& at, double point[3]) {
  if (at && (at->type == RTPOINT || at->type == RT3DPOINT)) {
    for (int i = 0; i < 3; ++i) point[i] = at->type == RTPOINT && i == 2 ? 0 : at->value.point[i];
    at = at->next;
    return true;
  }
  point[2] = 0;
  for (int i = 0; i < 3 && IsNumber(at); ++i, at = at->next) point[i] = NumberOf(at);
  return true;
}

bool QueueKind(InputKind kind, const ResBuf* arguments) {
  if (arguments) return false;
  HostQueueInput(InputEvent{kind});
  return true;
}

bool QueueText(InputKind kind, const ResBuf* arguments) {
  if (!arguments || arguments->type != RTSTR || arguments->next) return false;
  InputEvent event{kind};
  event.text = arguments->value.string;
  HostQueueInput(event);
  return true;
}

bool QueuePoint(InputKind kind, const ResBuf* arguments) {
  InputEvent event{kind};
  if (!IsNumber(arguments) && !(arguments && (arguments->type == RTPOINT || arguments->type == RT3DPOINT)))
    return false;
  const ResBuf* at = arguments;
  ReadPoint(at, event.point);
  if (at) return false;
  HostQueueInput(event);
  return true;
}

// (entity ENAME [x y]): a pick of the entity, at the point when one is given.
bool QueueEntity(const ResBuf* arguments) {
  if (!arguments || arguments->type != RTENAME) return false;
  InputEvent event{InputKind::Entity};
  event.entity = arguments->value.name;
  const ResBuf* at = arguments->next;
  ReadPoint(at, event.point);
  if (at) return false;
  HostQueueInput(event);
  return true;
}

// The events that answer the host's input calls. Window messages, message-box
// answers and dialog actions register where they are handled.
const bool inputEvents = [] {
  HostRegisterScriptEvent("point", [](const ResBuf* a) { return QueuePoint(InputKind::Point, a); });
  HostRegisterScriptEvent("drag", [](const ResBuf* a) { return QueuePoint(InputKind::DragSample, a); });
  HostRegisterScriptEvent("entity", QueueEntity);
  HostRegisterScriptEvent("keyword", [](const ResBuf* a) { return QueueText(InputKind::Keyword, a); });
  HostRegisterScriptEvent("text", [](const ResBuf* a) { return QueueText(InputKind::Text, a); });
  HostRegisterScriptEvent("enter", [](const ResBuf* a) { return QueueKind(InputKind::Enter, a); });
  HostRegisterScriptEvent("cancel", [](const ResBuf* a) { return QueueKind(InputKind::UserBreak, a); });
  return true;
}();

ResBuf* TextList(const std::vector<std::string>& texts) {
  ChainBuilder chain;
  for (const std::string& text : texts) chain.AddString(HostFromUtf8(text));
  return chain.Release();
}

// "commands": every token sent to the command line, in order, as texts.
// "alerts": the texts of the alert boxes shown.
const bool hostRecorders = [] {
  HostRegisterRecorder("commands", [] { return TextList(HostTakeCommandTokens()); });
  HostRegisterRecorder("alerts", [] { return TextList(HostTakeAlerts()); });
  return true;
}();

ResBuf* True() { return acutNewRb(RTT); }

// One (head arg ...) item of host-input, with `at` on its RTLB; `at` is left after its RTLE.
bool QueueEvent(const ResBuf*& at) {
  if (!at || at->type != RTLB) return false;
  at = at->next;
  if (!at || at->type != RTSTR) return false;
  auto parser = EventParsers().find(LowerAscii(HostToUtf8(at->value.string)));
  if (parser == EventParsers().end()) return false;
  // The arguments are the items up to the matching RTLE, copied out as a chain of their own.
  ChainBuilder arguments;
  int depth = 0;
  for (at = at->next; at && !(depth == 0 && at->type == RTLE); at = at->next) {
    if (at->type == RTLB) ++depth;
    if (at->type == RTLE) --depth;
    arguments.Append(CopyItem(at));
  }
  if (!at) return false;
  at = at->next;
  return parser->second(arguments.Head());
}

}  // namespace

void HostRegisterScriptEvent(std::string_view head, ScriptEventParser parser) {
  EventParsers()[LowerAscii(head)] = std::move(parser);
}

void HostRegisterRecorder(std::string_view kind, ScriptRecorder take) {
  Recorders()[LowerAscii(kind)] = std::move(take);
}

void HostClearRecorders() {
  for (auto& [kind, take] : Recorders()) acutRelRb(take());
}

void DefineScriptingFunctions() {
  // (host-input EVENT ...): T, or nil at the first malformed or unknown event.
  DefineHostFunction(HostFromUtf8("host-input"), [](const ResBuf* args) -> ResBuf* {
    for (const ResBuf* at = args; at;)
      if (!QueueEvent(at)) return nullptr;
    return True();
  });
  // (host-recorded KIND): the recorder's content since the last call; nil for an unknown kind.
  DefineHostFunction(HostFromUtf8("host-recorded"), [](const ResBuf* args) -> ResBuf* {
    if (!args || args->type != RTSTR || args->next) return nullptr;
    auto recorder = Recorders().find(LowerAscii(HostToUtf8(args->value.string)));
    if (recorder == Recorders().end()) return nullptr;
    ResBuf* content = recorder->second();
    if (!content) return nullptr;
    // A list answer: the content in one list.
    ChainBuilder answer;
    answer.OpenList();
    answer.Append(content);
    answer.CloseList();
    return answer.Release();
  });
}
