/*
 * Answers message boxes without waiting. MessageBox takes the oldest queued answer, or else the
 * first button of the type's button group, prints the caption and text, and records the box.
 * Answers come from HostQueueMessageBoxAnswer or a script's "box" event, and the "boxes" recorder
 * drains the records.
 */
#include "platform/host/desktop/message_box.h"

#include <deque>
#include <utility>

#include "platform/host/desktop/desktop_control.h"
#include "platform/host/output.h"
#include "platform/host/scripting/scripting.h"

namespace win {

namespace {

std::deque<int> answers;
std::vector<MessageBoxRecord> shown;

struct ButtonName {
  const char* name;
  int id;
};
constexpr ButtonName kButtons[] = {{"ok", IDOK},       {"cancel", IDCANCEL}, {"abort", IDABORT}, {"retry", IDRETRY},
                                   {"ignore", IDIGNORE}, {"yes", IDYES},      {"no", IDNO}};

int FirstButton(unsigned type) {
  // Only the low four bits pick the buttons, so icon bits leave the default alone: MB_YESNO |
  // MB_ICONQUESTION (0x24) gives IDYES. MB_OK, MB_OKCANCEL and unknown values give IDOK.
  switch (type & 0xF) {
    case MB_ABORTRETRYIGNORE: return IDABORT;
    case MB_YESNOCANCEL:
    case MB_YESNO: return IDYES;
    case MB_RETRYCANCEL: return IDRETRY;
    default: return IDOK;
  }
}

bool ParseAnswer(const ResBuf* arguments) {
  // Exactly one argument is accepted; none or several fail the event.
  if (!arguments || arguments->next) return false;
  if (arguments->type == RTSHORT) {
    // A short is queued as it stands, whether or not it is a button id.
    answers.push_back(arguments->value.integer);
    return true;
  }
  if (arguments->type != RTSTR) return false;
  // Names compare lowercased, so "YES" gives IDYES; an unknown name fails the event.
  std::string name = HostToUtf8(HostLower(arguments->value.string));
  for (const ButtonName& button : kButtons)
    if (name == button.name) {
      answers.push_back(button.id);
      return true;
    }
  return false;
}

ResBuf* TakeBoxes() {
  ChainBuilder chain;
  for (const MessageBoxRecord& box : HostTakeMessageBoxes()) {
    chain.OpenList();
    chain.AddString(HostFromUtf8(box.caption));
    chain.AddString(HostFromUtf8(box.text));
    chain.AddInt(static_cast<short>(box.type));
    chain.AddInt(static_cast<short>(box.answer));
    chain.CloseList();
  }
  return chain.Release();
}

const bool registered = [] {
  HostRegisterScriptEvent("box", ParseAnswer);
  HostRegisterRecorder("boxes", TakeBoxes);
  return true;
}();

}  // namespace

int MessageBox(HostStringView text, HostStringView caption, unsigned type) {
  int answer = FirstButton(type);
  // A queued answer is used even when the box has no such button.
  if (!answers.empty()) {
    answer = answers.front();
    answers.pop_front();
  }
  MessageBoxRecord box{HostToUtf8(caption), HostToUtf8(text), type, answer};
  HostPrintUtf8("\n[" + box.caption + "] " + box.text + "\n");
  shown.push_back(std::move(box));
  return answer;
}

void HostQueueMessageBoxAnswer(int answer) { answers.push_back(answer); }

std::vector<MessageBoxRecord> HostTakeMessageBoxes() { return std::exchange(shown, {}); }

}  // namespace win
