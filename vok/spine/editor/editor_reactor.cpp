/*
 * Keeps InputState in step with the host. The reactor counts nested commands, clears typed keys
 * when a command or LISP call ends, and on a LISP start sets lispRunning and takes the name from a
 * "(C:" call. InstallLspStart adds one reactor; repeat calls do nothing until RemoveLspStart
 * detaches and deletes it.
 */
#include "common/text_fields.h"
#include "platform/host/documents/editor.h"
#include "vok/spine/editor/editor_input_state.h"
#include "vok/spine/editor/shortcut_keys.h"
#include "vok/spine/editor/status_watch.h"

EditorInputState InputState;

namespace {

constexpr size_t CommandNameLimit = 31;

bool IsDelimiter(ACHAR c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '(' || c == ')' || c == '\'' || c == '"' ||
         c == ';';
}

class LspStart : public EditorReactor {
 public:
  void commandWillStart(HostStringView) override { ++InputState.commandDepth; }

  void commandEnded(HostStringView) override {
    // The count never drops below zero, even for an end with no matching start.
    if (InputState.commandDepth > 0) --InputState.commandDepth;
    InputState.typedKeyCount = 0;
  }

  // A cancelled or failed command clears the whole depth, nested commands included.
  void commandCancelled(HostStringView) override { ResetCommand(); }
  void commandFailed(HostStringView) override { ResetCommand(); }

  void lispWillStart(HostStringView firstLine) override {
    InputState.lispRunning = true;
    // Other LISP text leaves the previous command name in place. For "(c:wall 1)", the scan stops
    // at the blank and the name is "wall".
    if (firstLine.size() < 3 || firstLine[0] != '(' || (firstLine[1] != 'C' && firstLine[1] != 'c') ||
        firstLine[2] != ':')
      return;
    // (C:WALL) names WALL: the symbol characters after "(C:", which is the text up
    // to the closing parenthesis of a plain call.
    HostStringView rest = firstLine.substr(3);
    size_t end = 0;
    while (end < rest.size() && !IsDelimiter(rest[end])) ++end;
    const HostStringView name = rest.substr(0, end);
    InputState.runningCommandName = HostString(name.substr(0, WholeCharacterLength(name, CommandNameLimit)));
    // A LISP command keeps only the scale watch.
    if (WatchFlags & 1)
      WatchFlags = 1;
    else
      WatchOff();
  }

  void lispEnded() override { EndLisp(); }

  void lispCancelled() override {
    // Only a cancelled LISP call takes the shortcut-key filter away.
    RemoveShortcutKeyFilter();
    EndLisp();
  }

 private:
  static void ResetCommand() {
    InputState.commandDepth = 0;
    InputState.typedKeyCount = 0;
  }

  // While no LISP command runs, the status line follows the group-selection switch.
  static void EndLisp() {
    InputState.lispRunning = false;
    InputState.typedKeyCount = 0;
    WatchOn(2);
  }
};

LspStart* lspStart = nullptr;

}  // namespace

void InstallLspStart() {
  if (lspStart) return;
  lspStart = new LspStart;
  AddEditorReactor(lspStart);
}

void RemoveLspStart() {
  if (!lspStart) return;
  // Detached before deletion so the host holds no pointer to a deleted reactor.
  RemoveEditorReactor(lspStart);
  delete lspStart;
  lspStart = nullptr;
}
