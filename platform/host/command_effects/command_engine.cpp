/*
 * Turns prompt answers into typed values and runs commands as coroutines over them.
 * CommandAnswer::From keeps a token past its call, and Number, Integer and Point read it as a
 * number or a point whether it came typed or as text. The text forms all go through ReadNumber, so
 * a text counts only when all of it parses. CommandTask owns the coroutine frame and destroys it,
 * and the command machinery resumes it after CommandPrompts::Give has stored the next answer. The
 * variable helpers read through acedGetVar, fall back to zero or an empty text, and write through
 * HostForceVar.
 */
#include "platform/host/command_effects/command_engine.h"

#include <cstdlib>

#include "platform/host/database/transforms.h"
#include "platform/host/host_control.h"
#include "platform/host/output.h"
#include "platform/host/views/sysvars.h"

namespace {

// The whole text read as one number (strtod's own syntax), blanks around allowed.
bool ReadNumber(const std::string& text, double& out) {
  const char* start = text.c_str();
  char* end = nullptr;
  out = std::strtod(start, &end);
  // strtod skips leading whitespace itself, and end == start means no number was found at all.
  if (end == start) return false;
  while (*end == ' ') ++end;
  return *end == '\0';
}

}  // namespace

CommandAnswer CommandAnswer::From(const ResBuf& token) {
  CommandAnswer answer;
  answer.type = token.type;
  switch (token.type) {
    case RTSTR:
      if (token.value.string) answer.text = token.value.string;
      break;
    case RTSHORT: answer.number = token.value.integer; break;
    case RTLONG: answer.number = token.value.longInt; break;
    case RTREAL:
    case RTANG: answer.number = token.value.real; break;
    case RTPOINT:
      // A 2D point copies only x and y, and z keeps its default of 0.
      answer.point[0] = token.value.point[0];
      answer.point[1] = token.value.point[1];
      break;
    case RT3DPOINT:
      for (int i = 0; i < 3; ++i) answer.point[i] = token.value.point[i];
      break;
    case RTENAME:
    case RTPICKS: answer.name = token.value.name; break;
    default: break;
  }
  return answer;
}

bool CommandAnswer::Empty() const { return type == RTNONE || (type == RTSTR && text.empty()); }

bool CommandAnswer::Is(std::string_view keyword) const {
  if (type != RTSTR) return false;
  HostStringView given = text;
  // An underscore prefix is dropped, so "_lock" is taken like "lock".
  if (!given.empty() && given[0] == '_') given.remove_prefix(1);
  std::size_t capitals = 0;
  while (capitals < keyword.size() && keyword[capitals] >= 'A' && keyword[capitals] <= 'Z') ++capitals;
  const HostString whole = HostUpper(HostFromUtf8(keyword));
  return given.size() >= capitals && given.size() <= whole.size() &&
         HostUpper(given) == whole.substr(0, given.size());
}

bool CommandAnswer::Number(double& out) const {
  if (type == RTSHORT || type == RTLONG || type == RTREAL || type == RTANG) {
    out = number;
    return true;
  }
  return type == RTSTR && ReadNumber(Utf8(), out);
}

bool CommandAnswer::Integer(long& out) const {
  double value = 0;
  // A value that changes when truncated to long is refused, so "2.5" fails and "3" gives 3.
  if (!Number(value) || value != static_cast<double>(static_cast<long>(value))) return false;
  out = static_cast<long>(value);
  return true;
}

bool CommandAnswer::Point(double out[3]) const {
  if (type == RTPOINT || type == RT3DPOINT) {
    for (int i = 0; i < 3; ++i) out[i] = point[i];
    return true;
  }
  if (type != RTSTR) return false;
  const std::string whole = Utf8();
  double values[3] = {0, 0, 0};
  int count = 0;
  // count goes up on each pass, and start <= size lets an empty last piece be read. "1,2" reads
  // "1", then "2", and ends with count 2; "1,2," ends on an empty piece that ReadNumber refuses,
  // and a fourth piece is refused by count == 3.
  for (std::size_t start = 0; start <= whole.size(); ++count) {
    std::size_t comma = whole.find(',', start);
    if (comma == std::string::npos) comma = whole.size();
    if (count == 3 || !ReadNumber(whole.substr(start, comma - start), values[count])) return false;
    start = comma + 1;
  }
  // A single number such as "5" is not a point.
  if (count < 2) return false;
  for (int i = 0; i < 3; ++i) out[i] = values[i];
  return true;
}

std::string CommandAnswer::Utf8() const { return type == RTSTR ? HostToUtf8(text) : std::string(); }

CommandTask& CommandTask::operator=(CommandTask&& other) noexcept {
  if (this != &other) {
    // Any frame held before is destroyed, and other is emptied, so each frame has one owner.
    if (handle_) handle_.destroy();
    handle_ = other.handle_;
    other.handle_ = {};
  }
  return *this;
}

CommandTask::~CommandTask() {
  // final_suspend suspends, so a finished frame stays alive and Done can still ask it; this
  // destructor is what frees it.
  if (handle_) handle_.destroy();
}

void CommandPrompts::Refuse(std::string_view utf8Reason) { HostPrintUtf8("\n" + std::string(utf8Reason)); }

namespace {

ResBuf ReadVar(std::string_view name) {
  ResBuf value;
  // A failed read is marked RTNONE, so the callers below give their zero or empty fallback.
  if (acedGetVar(HostFromUtf8(name), &value) != RTNORM) value.type = RTNONE;
  return value;
}

}  // namespace

short CommandShortVar(std::string_view name) {
  ResBuf value = ReadVar(name);
  return value.type == RTSHORT ? value.value.integer : 0;
}

HostString CommandTextVar(std::string_view name) {
  ResBuf value = ReadVar(name);
  HostString text = value.type == RTSTR && value.value.string ? value.value.string : HostString();
  // The text is taken into a HostString first, because ReleaseValue frees the string the buffer
  // holds.
  ReleaseValue(value);
  return text;
}

double CommandRealVar(std::string_view name) {
  ResBuf value = ReadVar(name);
  return value.type == RTREAL ? value.value.real : 0.0;
}

void CommandPointVar(std::string_view name, double out[3]) {
  ResBuf value = ReadVar(name);
  const bool point = value.type == RTPOINT || value.type == RT3DPOINT;
  for (int i = 0; i < 3; ++i) out[i] = point ? value.value.point[i] : 0.0;
}

void SetCommandVar(std::string_view name, short value) {
  ResBuf item;
  item.type = RTSHORT;
  item.value.integer = value;
  HostForceVar(HostFromUtf8(name), item);
}

void SetCommandVar(std::string_view name, double value) {
  ResBuf item;
  item.type = RTREAL;
  item.value.real = value;
  HostForceVar(HostFromUtf8(name), item);
}

void SetCommandVar(std::string_view name, const double point[3]) {
  ResBuf item;
  item.type = RT3DPOINT;
  for (int i = 0; i < 3; ++i) item.value.point[i] = point[i];
  HostForceVar(HostFromUtf8(name), item);
}

void UcsToWorld(const double ucs[3], double world[3]) {
  ResBuf from, to;
  from.type = to.type = RTSHORT;
  from.value.integer = 1;
  to.value.integer = 0;
  // When the translation fails, the point is passed on unchanged.
  if (acedTrans(ucs, &from, &to, 0, world) != RTNORM)
    for (int i = 0; i < 3; ++i) world[i] = ucs[i];
}
