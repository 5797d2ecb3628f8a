/*
 * Answers the host's input calls from the input queue through HostAskUser. HostAskUser takes the
 * keywords left by the last acedInitGet, records the call for the "inputs" recorder, prints the
 * prompt and reads events until one answers. SplitKeywords and Matches decide which keyword a
 * typed text stands for. A keyword answer stays in lastKeyword for acedGetInput until
 * ResetPointInput clears it or HostSetInputText replaces it.
 */
#include "platform/host/input/point_input.h"

#include <utility>
#include <vector>

#include "platform/host/database/lisp_definitions.h"
#include "platform/host/host_control.h"
#include "platform/host/host_state.h"
#include "platform/host/input/input.h"
#include "platform/host/output.h"
#include "platform/host/scripting/host_functions.h"
#include "platform/host/scripting/scripting.h"

namespace {

// Filled by acedInitGet and moved out by HostAskUser, so it applies to exactly one input call;
// flags are stored and reset but nothing here reads them.
struct PendingInitGet {
  int flags = 0;
  HostString keywords;
};
PendingInitGet pending;
HostString lastKeyword;
// Kept apart from lastKeyword so that an empty keyword, such as empty typed text taken as it
// stands, still counts as set.
bool hasLastKeyword = false;

bool IsCapital(ACHAR c) { return c >= 'A' && c <= 'Z'; }

// Runs of spaces and spaces at either end give no empty words: "  Yes  No " gives {"Yes","No"}.
std::vector<HostString> SplitKeywords(HostStringView list) {
  std::vector<HostString> words;
  HostString word;
  for (ACHAR c : list) {
    if (c == ' ') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

// Example: for "LType", leading is 2, so "lt" and "lty" match but "l" does not; for "eXit",
// leading is 0 and capitals is "X", so "x" or "exit" match and "ex" does not.
bool Matches(HostStringView typed, const HostString& keyword) {
  if (typed.empty()) return false;
  HostString upperTyped = HostUpper(typed), upperKeyword = HostUpper(keyword);
  if (upperTyped == upperKeyword) return true;
  std::size_t leading = 0;
  while (leading < keyword.size() && IsCapital(keyword[leading])) ++leading;
  if (leading > 0) return upperTyped.size() >= leading && upperKeyword.starts_with(upperTyped);
  HostString capitals;
  for (ACHAR c : keyword)
    if (IsCapital(c)) capitals += c;
  // With no capitals at all, only the whole-word test above can succeed.
  return !capitals.empty() && upperTyped == capitals;
}

// The keyword the typed text stands for; false when none.
bool MatchKeyword(HostStringView typed, HostStringView list, HostString& keyword) {
  // The first word in list order wins: with "Line LType", typed "l" gives Line.
  for (const HostString& word : SplitKeywords(list))
    if (Matches(typed, word)) {
      keyword = word;
      return true;
    }
  return false;
}

// What an input call asked for: a script sees whether a corner was asked from
// the right base, with the prompt and keywords the user was shown.
struct Asked {
  std::string call;
  HostString prompt;
  bool hasBase = false;
  double base[3] = {};
  HostString keywords;
};

// Created on first use, so the recorder and HostAskUser share one vector whatever the order of
// static initialization.
std::vector<Asked>& AskedCalls() {
  static auto* asked = new std::vector<Asked>();
  return *asked;
}

// "inputs": each input call since the last query, as (CALL "prompt" BASE
// "keywords"): CALL "point", "corner", "keyword" or "entity"; BASE the base point
// (UCS) or nil; the keywords of the acedInitGet before the call ("" without).
const bool inputsRecorder = [] {
  HostRegisterRecorder("inputs", [] {
    ChainBuilder chain;
    // std::exchange empties the list, so each query reports only the calls made since the previous
    // one.
    for (const Asked& a : std::exchange(AskedCalls(), {})) {
      chain.OpenList();
      chain.AddString(HostFromUtf8(a.call));
      chain.AddString(a.prompt);
      if (a.hasBase)
        chain.AddPoint(a.base);
      else
        chain.Add(RTNIL);
      chain.AddString(a.keywords);
      chain.CloseList();
    }
    return chain.Release();
  });
  return true;
}();

// result is written only on RTNORM. Without keywords, typed text is refused here because
// typedTextStands is false.
InputAnswer AskForPoint(std::string_view call, const double* base, HostStringView prompt, double result[3]) {
  InputAnswer answer = HostAskUser(call, base, prompt, true, false);
  if (answer.status == RTNORM)
    for (int i = 0; i < 3; ++i) result[i] = answer.point[i];
  return answer;
}

}  // namespace

InputAnswer HostAskUser(std::string_view call, const double* base, HostStringView prompt, bool takesPoint,
                        bool typedTextStands) {
  // The keywords are taken before anything else, so they are spent even when this call ends in
  // RTCAN.
  HostString keywords = std::move(pending.keywords);
  pending = PendingInitGet{};
  // The call is recorded before any input is read, so a call that the empty queue cancels is still
  // listed.
  Asked& asked = AskedCalls().emplace_back(Asked{std::string(call), HostString(prompt), base != nullptr, {}, keywords});
  if (base)
    for (int i = 0; i < 3; ++i) asked.base[i] = base[i];
  InputAnswer answer;
  acutPrintf(prompt);
  InputEvent event;
  while (HostNextInput(event)) {
    switch (event.kind) {
      case InputKind::UserBreak: answer.status = RTCAN; return answer;
      case InputKind::Enter:
      case InputKind::RightClick: answer.status = RTNONE; return answer;
      case InputKind::Point:
      case InputKind::Entity:
        if (takesPoint) {
          answer.status = RTNORM;
          // An entity pick answers with its point as well.
          answer.entityPick = event.kind == InputKind::Entity;
          answer.entity = event.entity;
          for (int i = 0; i < 3; ++i) answer.point[i] = event.point[i];
          return answer;
        }
        acutPrintf(HostFromUtf8("\nInvalid option keyword."));
        break;
      case InputKind::Keyword:
      case InputKind::Text:
        // With keywords, answer.keyword is spelled as in the list ("LType" for "lt"). Without
        // keywords, the text answers only when typedTextStands is set.
        if (MatchKeyword(event.text, keywords, answer.keyword) || (typedTextStands && keywords.empty())) {
          if (keywords.empty()) answer.keyword = event.text;
          answer.status = RTKWORD;
          lastKeyword = answer.keyword;
          hasLastKeyword = true;
          return answer;
        }
        acutPrintf(HostFromUtf8(takesPoint ? "\nPoint or option keyword required." : "\nInvalid option keyword."));
        break;
      // Any other event is passed over without printing the prompt again.
      default: continue;
    }
    acutPrintf(prompt);
  }
  // The queue ran dry: the same answer as a cancel.
  answer.status = RTCAN;
  return answer;
}

void ResetPointInput() {
  pending = PendingInitGet{};
  lastKeyword.clear();
  hasLastKeyword = false;
}

int acedInitGet(int flags, HostStringView keywords) {
  pending.flags = flags;
  pending.keywords = HostString(keywords);
  return RTNORM;
}

void HostSetInputText(HostStringView text) {
  lastKeyword = text;
  hasLastKeyword = true;
}

int acedGetInput(HostString& keyword) {
  // RTERROR until an input call answers a keyword or HostSetInputText sets the text.
  if (!hasLastKeyword) return RTERROR;
  keyword = lastKeyword;
  return RTNORM;
}

int acedGetKword(HostStringView prompt, HostString& result) {
  // A point or pick is refused with "Invalid option keyword."; RTNONE and RTCAN pass through
  // unchanged.
  InputAnswer answer = HostAskUser("keyword", nullptr, prompt, false, true);
  if (answer.status != RTKWORD) return answer.status;
  result = answer.keyword;
  return RTNORM;
}

int acedGetPoint(const double* base, HostStringView prompt, double result[3]) {
  return AskForPoint("point", base, prompt, result).status;
}

int acedGetCorner(const double* base, HostStringView prompt, double result[3]) {
  if (!base) return RTERROR;
  return AskForPoint("corner", base, prompt, result).status;
}

void DefineInputLispFunctions() {
  // (initget [bits] [keywords]): the keywords of the next input call, which may be
  // a native function's. Answers nil.
  DefineHostFunction(HostFromUtf8("initget"), [](const ResBuf* args) -> ResBuf* {
    // Bits are read only from a leading RTSHORT; (initget 1 "Yes No") gives flags 1 and keywords
    // "Yes No", while (initget 1) gives empty keywords.
    int flags = 0;
    if (args && args->type == RTSHORT) {
      flags = args->value.integer;
      args = args->next;
    }
    acedInitGet(flags, args && args->type == RTSTR && args->value.string ? HostStringView(args->value.string)
                                                                          : HostStringView());
    return nullptr;
  });
}
