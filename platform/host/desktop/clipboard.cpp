/*
 * Keeps the clipboard in process memory: a map from format to bytes and an open flag that gates
 * reading, emptying and setting. Two switches let tests make opening fail (busy) or allocation
 * fail (memoryShort). HostResetClipboard restores everything.
 */
#include "platform/host/desktop/clipboard.h"

#include <map>
#include <new>
#include <utility>

#include "platform/host/desktop/desktop_control.h"

namespace win {

namespace {

std::map<unsigned, std::vector<unsigned char>> blocks;
bool open = false;
bool busy = false;
bool memoryShort = false;

}  // namespace

bool OpenClipboard(void*) {
  // A second open also fails until CloseClipboard is called.
  if (open || busy) return false;
  open = true;
  return true;
}

// Returns whether the clipboard was open, so closing it twice gives false the second time.
bool CloseClipboard() { return std::exchange(open, false); }

bool EmptyClipboard() {
  if (!open) return false;
  blocks.clear();
  return true;
}

// Answers even while the clipboard is closed.
bool IsClipboardFormatAvailable(unsigned format) { return blocks.contains(format); }

const std::vector<unsigned char>* GetClipboardData(unsigned format) {
  if (!open) return nullptr;
  const auto found = blocks.find(format);
  return found == blocks.end() ? nullptr : &found->second;
}

bool SetClipboardData(unsigned format, std::vector<unsigned char> block) {
  if (!open) return false;
  blocks[format] = std::move(block);
  return true;
}

bool GlobalAlloc(std::size_t size, std::vector<unsigned char>& block) {
  if (memoryShort) return false;
  try {
    block.assign(size, 0);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void HostSetClipboardBusy(bool value) { busy = value; }

void HostSetClipboardMemoryShort(bool value) { memoryShort = value; }

void HostResetClipboard() {
  blocks.clear();
  open = false;
  busy = false;
  memoryShort = false;
}

}  // namespace win
