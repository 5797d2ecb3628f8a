/*
 * Holds up to 15 one-key shortcuts filled from LISP by keyon2, plus a WM_CHAR filter that acts
 * while a LISP command runs and at most one key has been typed. The filter compares the character,
 * with ASCII letters folded to upper case, against the table and sends the matching command text
 * to the current document. keyoff2 removes the filter and answers the last key that matched. The
 * table, the last key and the registration flag are shared by these functions.
 */
#include "vok/spine/editor/shortcut_keys.h"

#include <string>

#include "platform/host/output.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/editor/editor_input_state.h"
#include "vok/spine/module_values.h"
#include "vok/spine/text_conversion.h"

namespace {

// ShortcutTable: 8-bit keys and commands; a key of 0 ends the table.
struct ShortcutEntry {
  char key = 0;
  std::string command;  // code-page-936 text, kept whole
};
// A full table has no zero key, so the filter's loop ends at the array's end.
constexpr int ShortcutLimit = 15;
ShortcutEntry ShortcutTable[ShortcutLimit];

signed char lastShortcutKey = 0;
bool filterRegistered = false;

char UpperAscii(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

unsigned UpperAscii(unsigned c) { return c >= 'a' && c <= 'z' ? c - 'a' + 'A' : c; }

}  // namespace

bool ShortcutKeyFilter(const win::WindowMessage& message) {
  if (message.message != win::WM_CHAR || !InputState.lispRunning || InputState.typedKeyCount > 1) return false;
  // The whole character is compared, so a character beyond 8 bits matches no key.
  unsigned c = UpperAscii(static_cast<unsigned>(message.wParam));
  for (const ShortcutEntry& entry : ShortcutTable) {
    if (entry.key == 0) return false;
    if (static_cast<unsigned char>(entry.key) != c) continue;
    // A command ending in a space also empties the typed keys.
    if (entry.command.ends_with(' ')) InputState.typedKeyCount = 0;
    SendCommandToDocument(AnsiToWide(entry.command.c_str(), 0));
    lastShortcutKey = static_cast<signed char>(entry.key);
    return true;
  }
  return false;
}

void RemoveShortcutKeyFilter() {
  if (!filterRegistered) return;
  acedRemoveFilterWinMsg(ShortcutKeyFilter);
  filterRegistered = false;
}

int keyon2(const ResBuf* argList) {
  lastShortcutKey = 0;
  InputState.typedKeyCount = 0;
  ArgReader args(argList);
  // Each call rewrites entries from the first until the arguments run out or a key is empty. Later
  // entries keep old values but are never read, because the filter stops at the zero key.
  for (ShortcutEntry& entry : ShortcutTable) {
    HostString key, command;
    entry = ShortcutEntry();
    bool complete = args.String(key) && args.String(command);
    if (!complete) break;
    std::string key8 = WideToAnsi(key.c_str(), 0);
    // Only the key's first byte counts, so ("a" "LINE ") stores 'A'. An empty key stores 0 and
    // ends the table.
    entry.key = key8.empty() ? 0 : UpperAscii(key8[0]);
    entry.command = WideToAnsi(command.c_str(), 1);
    if (entry.key == 0) break;
  }
  if (!filterRegistered) {
    filterRegistered = acedRegisterFilterWinMsg(ShortcutKeyFilter);
    if (!filterRegistered) acutPrintf(HostFromUtf8("\n注册热键失败!!!"));
  }
  return acedRetNil();
}

int keyoff2(const ResBuf*) {
  if (!filterRegistered) return acedRetNil();
  RemoveShortcutKeyFilter();
  // The key comes back as an integer, for example 'A' as 65. Bytes of 0x80 and above come back
  // negative through signed char.
  return lastShortcutKey != 0 ? acedRetInt(lastShortcutKey) : acedRetNil();
}
