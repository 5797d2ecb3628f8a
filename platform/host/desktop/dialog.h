#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/desktop/button_ids.h"
#include "platform/host/desktop/device_context.h"
#include "platform/host/desktop/windows.h"
#include "platform/host/text.h"

// Modal dialogs as models: controls found by id, a procedure that handles the
// dialog's messages, and one child page at a time (the page of a tab control).
// A modal run takes dialog actions from the host's input queue; when the queue is
// empty the console shows the dialog as lines and reads an action, and a batch run
// cancels.
namespace win {

enum class ControlKind { Button, Tab, List, DropDown, Edit, Check, Static, Preview };

struct Control {
  int id = 0;
  ControlKind kind = ControlKind::Static;
  HostString text;                // caption, label or edit text
  std::vector<HostString> items;  // tab, list and drop-down items
  int selected = -1;              // no selection: -1
  std::size_t textLimit = 0;      // edit: characters a user may type; 0 no limit
  bool checked = false;
  Rect rect;  // pixels, in the owning dialog
};

enum class Notification { Clicked, SelectionChanged, DoubleClicked, TextChanged, KillFocus };

class Dialog;

struct DialogMessage {
  enum Kind { Init, Command, Key, Paint } kind = Init;
  int control = 0;
  Notification notification = Notification::Clicked;
  int key = 0;                     // Key: virtual-key code
  DeviceContext* dc = nullptr;     // Paint
};

// Answers whether it handled the message.
using DialogProc = std::function<bool(Dialog&, const DialogMessage&)>;

class HOST_API Dialog {
 public:
  Dialog(HostString title, int width, int height, DialogProc proc);

  const HostString& Title() const { return title_; }
  // The window the dialog belongs to; null for none.
  void SetOwnerWindow(WindowHandle owner) { owner_ = owner; }
  Control& Add(Control control);
  // The control in this dialog or in its page.
  Control* Find(int id);
  Dialog* Owner(int id);
  // The dialog's own first control of the kind (its tab control).
  Control* FindKind(ControlKind kind);

  // Replaces the page (the old one is destroyed first) and sends it Init.
  Dialog& OpenPage(std::unique_ptr<Dialog> page, int x, int y);
  Dialog* Page() { return page_.get(); }
  Dialog* Parent() { return parent_; }
  int X() const { return x_; }
  int Y() const { return y_; }

  // Asks for a paint message once the current message is handled.
  void Invalidate() { invalid_ = true; }
  void End(int result);
  bool Ended() const { return ended_; }
  int Result() const { return result_; }

  bool Send(const DialogMessage& message);
  // Paint messages for this dialog and its page where they were asked for.
  void PaintInvalid();
  // The dialog as the console shows it, one line per control (UTF-8).
  std::vector<std::string> Lines() const;

 private:
  HostString title_;
  WindowHandle owner_ = nullptr;
  int width_, height_;
  DialogProc proc_;
  std::vector<Control> controls_;
  std::unique_ptr<Dialog> page_;
  Dialog* parent_ = nullptr;
  int x_ = 0, y_ = 0;
  bool invalid_ = false;
  bool ended_ = false;
  int result_ = 0;
};

// Runs the dialog modally: Init, then one queued action after another until the
// dialog ends. Answers the result given to End.
HOST_API int DialogBoxModal(Dialog& dialog);

}  // namespace win
