#pragma once

#include "platform/host/desktop/message_filters.h"
#include "platform/host/resbuf.h"

// One-key shortcuts: while a LISP command waits for input, a letter of the
// shortcut table sends its command text.
bool ShortcutKeyFilter(const win::WindowMessage& message);
// Removes the shortcut filter when it is registered.
void RemoveShortcutKeyFilter();

// (keyon2 key command ...) fills the shortcut table and registers the filter;
// (keyoff2) removes it and answers the last key used.
int keyon2(const ResBuf* args);
int keyoff2(const ResBuf* args);
