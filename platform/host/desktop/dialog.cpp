/*
 * Runs modal dialogs without a screen. A Dialog holds controls and at most one page, which is a
 * nested Dialog, and its procedure receives key, paint and command messages. DialogBoxModal first
 * sends a default-constructed message and records the dialog's lines. It then loops: it paints
 * what is invalid, takes the next action from the input queue or the console, and applies it,
 * until End is called on the dialog or its page. Actions are queued from (dialog ...) script
 * events. Paintings and shown lines collect in static lists, which the "canvas" and "dialogs"
 * recorders take and empty.
 */
#include "platform/host/desktop/dialog.h"

#include <charconv>
#include <iostream>
#include <utility>

#include "platform/host/desktop/desktop_control.h"
#include "platform/host/host_control.h"
#include "platform/host/output.h"
#include "platform/host/scripting/scripting.h"

namespace win {

namespace {

// Return and Escape key codes. PressKey turns them into the OK and Cancel buttons when the dialog
// leaves the key unhandled.
constexpr int kVkReturn = 0x0D;
constexpr int kVkEscape = 0x1B;

// Filled by PaintInvalid and emptied by HostTakeDialogPaintings.
std::vector<Painting>& Paintings() {
  static std::vector<Painting> paintings;
  return paintings;
}

// Holds each dialog's lines, joined into one string: one entry when DialogBoxModal opens the
// dialog and one when it ends.
std::vector<std::string>& Shown() {
  static std::vector<std::string> shown;
  return shown;
}

// The whole text must be a decimal integer, so "" and "12a" fail. from_chars accepts a leading
// minus but not a plus.
bool Number(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  return !text.empty() && std::from_chars(text.data(), end, value).ptr == end;
}

const char* KindName(ControlKind kind) {
  switch (kind) {
    case ControlKind::Button: return "button";
    case ControlKind::Tab: return "tab";
    case ControlKind::List: return "list";
    case ControlKind::DropDown: return "drop-down";
    case ControlKind::Edit: return "edit";
    case ControlKind::Check: return "check";
    case ControlKind::Static: return "static";
    case ControlKind::Preview: return "preview";
  }
  return "";
}

// Example line: "  7 list *0:Red 1:Blue" is control 7 with item 0 selected. An edit control shows
// its quotes even when empty.
void AddControlLines(const std::vector<Control>& controls, const std::string& indent, std::vector<std::string>& lines) {
  for (const Control& c : controls) {
    std::string line = indent + std::to_string(c.id) + " " + KindName(c.kind);
    if (!c.text.empty() || c.kind == ControlKind::Edit) line += " \"" + HostToUtf8(c.text) + "\"";
    if (c.kind == ControlKind::Check) line += c.checked ? " [x]" : " [ ]";
    for (std::size_t i = 0; i < c.items.size(); ++i)
      line += (static_cast<int>(i) == c.selected ? " *" : " ") + std::to_string(i) + ":" + HostToUtf8(c.items[i]);
    lines.push_back(line);
  }
}

// ITEM: an item's text, else its index.
int ItemIndex(const Control& control, const HostString& item) {
  // Text is matched before index. With items {"1", "0"}, the ITEM "1" selects index 0, not index
  // 1.
  for (std::size_t i = 0; i < control.items.size(); ++i)
    if (control.items[i] == item) return static_cast<int>(i);
  int index = -1;
  if (!Number(HostToUtf8(item), index) || index < 0 || index >= static_cast<int>(control.items.size())) return -1;
  return index;
}

DialogMessage CommandMessage(int control, Notification notification) {
  DialogMessage message;
  message.kind = DialogMessage::Command;
  message.control = control;
  message.notification = notification;
  return message;
}

// The button's command, and the end the dialog takes when its procedure leaves it.
void PressButton(Dialog& dialog, int id) {
  // A procedure that answers true has handled the click itself. Otherwise OK ends the dialog with
  // 1 and any other button with 0, unless the handler already ended it.
  if (!dialog.Send(CommandMessage(id, Notification::Clicked)) && !dialog.Ended()) dialog.End(id == IDOK ? 1 : 0);
}

void PressKey(Dialog& dialog, int key) {
  // A keyboard hook that keeps the key stops it before the dialog sees it.
  if (HostKeyThroughHooks(key)) return;
  DialogMessage message;
  message.kind = DialogMessage::Key;
  message.key = key;
  if (dialog.Send(message) || dialog.Ended()) return;
  // Only a key that the procedure left unhandled, and that did not end the dialog, reaches the
  // default buttons.
  if (key == kVkReturn) PressButton(dialog, IDOK);
  if (key == kVkEscape) PressButton(dialog, IDCANCEL);
}

void Select(Dialog& dialog, const std::vector<HostString>& args, bool twice) {
  int id = 0;
  if (args.size() < 2 || !Number(HostToUtf8(args[0]), id)) return;
  // Find and Owner search the dialog's controls and then the page's, in the same order. So once
  // Find succeeds, Owner names the dialog holding the control, and the notification goes to that
  // dialog's procedure.
  Control* control = dialog.Find(id);
  if (!control) return;
  const int index = ItemIndex(*control, args[1]);
  if (index < 0) return;
  control->selected = index;
  Dialog* owner = dialog.Owner(id);
  owner->Send(CommandMessage(id, Notification::SelectionChanged));
  // The double click follows only if the selection change did not end the dialog.
  if (twice && !dialog.Ended()) owner->Send(CommandMessage(id, Notification::DoubleClicked));
}

void Apply(Dialog& dialog, const std::string& action, const std::vector<HostString>& args) {
  int id = 0;
  const bool hasControl = !args.empty() && Number(HostToUtf8(args[0]), id);
  if (action == "ok") {
    PressButton(dialog, IDOK);
  } else if (action == "cancel") {
    PressButton(dialog, IDCANCEL);
  } else if (action == "click") {
    Control* control = hasControl ? dialog.Find(id) : nullptr;
    // Unlike "ok" and "cancel", a click has no default ending when the procedure does not handle
    // it.
    if (control && control->kind == ControlKind::Button) dialog.Owner(id)->Send(CommandMessage(id, Notification::Clicked));
  } else if (action == "key") {
    if (hasControl) PressKey(dialog, id);
  } else if (action == "tab") {
    // Only the top dialog's first tab control is looked up, and the index must lie within its
    // items. The change is sent to the top dialog, not to a page.
    Control* tabs = dialog.FindKind(ControlKind::Tab);
    if (!tabs || !hasControl || id < 0 || id >= static_cast<int>(tabs->items.size())) return;
    tabs->selected = id;
    dialog.Send(CommandMessage(tabs->id, Notification::SelectionChanged));
  } else if (action == "select" || action == "double-click") {
    Select(dialog, args, action == "double-click");
  } else if (action == "text" && hasControl && args.size() >= 2) {
    Control* control = dialog.Find(id);
    if (!control || control->kind != ControlKind::Edit) return;
    // A textLimit of 0 sets no limit; otherwise the typed text is cut to that many units.
    control->text = control->textLimit ? args[1].substr(0, control->textLimit) : args[1];
    Dialog* owner = dialog.Owner(id);
    owner->Send(CommandMessage(id, Notification::TextChanged));
    if (!dialog.Ended()) owner->Send(CommandMessage(id, Notification::KillFocus));
  } else if (action == "check" && hasControl && args.size() >= 2) {
    Control* control = dialog.Find(id);
    // Anything but "nil" checks the box. Setting the box to the state it already has sends
    // nothing.
    const bool on = HostToUtf8(args[1]) != "nil";
    if (!control || control->kind != ControlKind::Check || control->checked == on) return;
    control->checked = on;
    dialog.Owner(id)->Send(CommandMessage(id, Notification::Clicked));
  }
}

// Splits a console line into words; "..." quotes a word with blanks.
std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  for (std::size_t i = 0; i < line.size();) {
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
    } else if (line[i] == '"') {
      // An unclosed quote takes the rest of the line, and "" gives an empty word. A quote inside
      // an unquoted word stays part of it. Example: text 5 "two words" gives text, 5 and two
      // words.
      const std::size_t end = line.find('"', i + 1);
      words.push_back(line.substr(i + 1, end == std::string::npos ? std::string::npos : end - i - 1));
      i = end == std::string::npos ? line.size() : end + 1;
    } else {
      const std::size_t end = line.find_first_of(" \t\r", i);
      words.push_back(line.substr(i, end == std::string::npos ? std::string::npos : end - i));
      i = end == std::string::npos ? line.size() : end;
    }
  }
  return words;
}

// The next action: queued, else read from the console; a batch run or the end of
// the console's input cancels.
bool NextAction(Dialog& dialog, std::string& action, std::vector<HostString>& args) {
  InputEvent event;
  // Queued events of other kinds are passed over until a dialog action turns up.
  while (HostNextInput(event)) {
    if (event.kind != InputKind::DialogAction) continue;
    action = HostToUtf8(event.text);
    args = event.args;
    return true;
  }
  // "cancel" with no arguments is the answer whenever no action can be read.
  args.clear();
  action = "cancel";
  if (HostCurrentOptions().batch) return true;
  for (const std::string& line : dialog.Lines()) HostPrintUtf8("\n" + line);
  HostPrintUtf8("\n对话框> ");
  std::string line;
  if (!std::getline(std::cin, line)) return true;
  std::vector<std::string> words = Words(line);
  // A blank line prints the dialog again and asks again.
  if (words.empty()) return NextAction(dialog, action, args);
  action = words[0];
  for (std::size_t i = 1; i < words.size(); ++i) args.push_back(HostFromUtf8(words[i]));
  return true;
}

// (dialog ACTION ARG ...): ACTION a string; each ARG a string, a number, T or nil.
bool ParseDialogAction(const ResBuf* arguments) {
  if (!arguments || arguments->type != RTSTR || !arguments->value.string) return false;
  std::vector<HostString> args;
  for (const ResBuf* arg = arguments->next; arg; arg = arg->next) {
    // Numbers become decimal text, and T and nil become "T" and "nil", the forms that "check"
    // reads. Any other argument type rejects the whole event, and nothing is queued.
    if (arg->type == RTSTR && arg->value.string) args.push_back(arg->value.string);
    else if (arg->type == RTSHORT) args.push_back(HostFromUtf8(std::to_string(arg->value.integer)));
    else if (arg->type == RTLONG) args.push_back(HostFromUtf8(std::to_string(arg->value.longInt)));
    else if (arg->type == RTT) args.push_back(HostFromUtf8("T"));
    else if (arg->type == RTNIL) args.push_back(HostFromUtf8("nil"));
    else return false;
  }
  HostQueueDialogAction(HostToUtf8(arguments->value.string), std::move(args));
  return true;
}

ResBuf* StringList(const std::vector<std::string>& texts) {
  ChainBuilder chain;
  for (const std::string& text : texts) chain.AddString(HostFromUtf8(text));
  return chain.Release();
}

// "dialogs": each dialog's lines at its opening and at its end, one string each;
// "canvas": each painting of a dialog or page as an SVG document.
const bool registered = [] {
  // Runs once during static initialisation, registering the script event and both recorders.
  HostRegisterScriptEvent("dialog", ParseDialogAction);
  HostRegisterRecorder("dialogs", [] { return StringList(HostTakeDialogs()); });
  HostRegisterRecorder("canvas", [] {
    std::vector<std::string> svgs;
    for (const Painting& painting : HostTakeDialogPaintings()) svgs.push_back(painting.Svg());
    return StringList(svgs);
  });
  return true;
}();

}  // namespace

Dialog::Dialog(HostString title, int width, int height, DialogProc proc)
    : title_(std::move(title)), width_(width), height_(height), proc_(std::move(proc)) {}

Control& Dialog::Add(Control control) {
  controls_.push_back(std::move(control));
  return controls_.back();
}

Control* Dialog::Find(int id) {
  for (Control& c : controls_)
    if (c.id == id) return &c;
  // The dialog's own controls come first and then the page's, recursively through nested pages, so
  // an own id hides the same id on a page.
  return page_ ? page_->Find(id) : nullptr;
}

Control* Dialog::FindKind(ControlKind kind) {
  for (Control& c : controls_)
    if (c.kind == kind) return &c;
  // Unlike Find, this never looks into the page, and it answers the first control of that kind.
  return nullptr;
}

Dialog* Dialog::Owner(int id) {
  for (Control& c : controls_)
    if (c.id == id) return this;
  return page_ ? page_->Owner(id) : nullptr;
}

Dialog& Dialog::OpenPage(std::unique_ptr<Dialog> page, int x, int y) {
  // The old page is destroyed before the new one is attached. The new page then gets its opening
  // message and is marked for painting on the next PaintInvalid.
  page_.reset();
  page_ = std::move(page);
  page_->parent_ = this;
  page_->x_ = x, page_->y_ = y;
  page_->Send(DialogMessage{});
  page_->Invalidate();
  return *page_;
}

void Dialog::End(int result) {
  ended_ = true;
  result_ = result;
  // Ending a page also ends every dialog above it. That is what stops DialogBoxModal's loop, which
  // checks only the top dialog.
  if (parent_) parent_->End(result);
}

// False when no procedure is set. Otherwise it is the procedure's answer to whether it handled the
// message.
bool Dialog::Send(const DialogMessage& message) { return proc_ && proc_(*this, message); }

void Dialog::PaintInvalid() {
  if (invalid_) {
    invalid_ = false;
    Painting painting{title_, width_, height_};
    DialogMessage message;
    message.kind = DialogMessage::Paint;
    message.dc = &painting.dc;
    Send(message);
    // A paint message that draws nothing records no painting. The page is visited even when the
    // dialog itself was already valid.
    if (!painting.dc.Ops().empty()) Paintings().push_back(std::move(painting));
  }
  if (page_) page_->PaintInvalid();
}

std::vector<std::string> Dialog::Lines() const {
  std::vector<std::string> lines{"[" + HostToUtf8(title_) + "]"};
  if (IsWindow(owner_)) lines[0] += " owner \"" + HostToUtf8(GetWindowText(owner_)) + "\"";
  AddControlLines(controls_, "  ", lines);
  // Only one level of page is listed, indented one step deeper than the dialog's controls.
  if (page_) {
    lines.push_back("  page [" + HostToUtf8(page_->title_) + "]");
    AddControlLines(page_->controls_, "    ", lines);
  }
  return lines;
}

int DialogBoxModal(Dialog& dialog) {
  // The opening message goes out before the first lines are recorded, so the record shows what the
  // procedure set up.
  dialog.Send(DialogMessage{});
  std::string shown;
  for (const std::string& line : dialog.Lines()) shown += line + "\n";
  Shown().push_back(shown);
  // Marking the dialog invalid makes the loop's first pass paint it.
  dialog.Invalidate();
  std::string action;
  std::vector<HostString> args;
  while (!dialog.Ended()) {
    dialog.PaintInvalid();
    // An action always comes back. With nothing readable it is "cancel", which presses the Cancel
    // button.
    NextAction(dialog, action, args);
    Apply(dialog, action, args);
  }
  shown.clear();
  for (const std::string& line : dialog.Lines()) shown += line + "\n";
  Shown().push_back(shown);
  // The result is the value given to End, which may have been called on a page.
  return dialog.Result();
}

void HostQueueDialogAction(std::string_view action, std::vector<HostString> args) {
  InputEvent event;
  event.kind = InputKind::DialogAction;
  event.text = HostFromUtf8(action);
  event.args = std::move(args);
  HostQueueInput(event);
}

// Hands over what was collected and leaves the list empty for the next take.
std::vector<Painting> HostTakeDialogPaintings() { return std::exchange(Paintings(), {}); }

std::vector<std::string> HostTakeDialogs() { return std::exchange(Shown(), {}); }

}  // namespace win
