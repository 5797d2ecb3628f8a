#pragma once

#include <cstddef>
#include <vector>

#include "platform/host/export.h"

// The clipboard, kept in memory: one block of bytes per format. It must be opened
// before it is read or changed; opening fails while another program holds it.
namespace win {

enum : unsigned { CF_TEXT = 1, CF_UNICODETEXT = 13 };

HOST_API bool OpenClipboard(void* owner);
HOST_API bool CloseClipboard();
// Removes every block; the clipboard must be open.
HOST_API bool EmptyClipboard();
HOST_API bool IsClipboardFormatAvailable(unsigned format);
// The block of a format while the clipboard is open; null when it holds none.
HOST_API const std::vector<unsigned char>* GetClipboardData(unsigned format);
// A movable shared memory block of the given size, zeroed, to put on the clipboard;
// false when there is no memory for it.
HOST_API bool GlobalAlloc(std::size_t size, std::vector<unsigned char>& block);
// Puts a block on the open clipboard, in place of the format's earlier one.
HOST_API bool SetClipboardData(unsigned format, std::vector<unsigned char> block);

}  // namespace win
