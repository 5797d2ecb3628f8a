#pragma once

#include "platform/host/desktop/message_filters.h"

// One-key shortcuts: while a LISP command waits for input, a letter of the
// shortcut table sends its command text.
bool ShortcutKeyFilter(const win::WindowMessage& message);
// Removes the shortcut filter when it is registered.
void RemoveShortcutKeyFilter();
