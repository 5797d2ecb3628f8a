// cliptxt and setcliptxt: the clipboard's text in the build's text format.
#include <cstring>
#include <vector>

#include "platform/host/desktop/clipboard.h"
#include "platform/host/desktop/windows.h"
#include "vok/menus/lisp_functions.h"
#include "vok/spine/arg_reader.h"

namespace {

// CF_UNICODETEXT in Unicode builds and CF_TEXT otherwise, matching the width of ACHAR.
constexpr unsigned kTextFormat = HOST_UNICODE ? win::CF_UNICODETEXT : win::CF_TEXT;

}  // namespace

int cliptxt(const ResBuf*) {
  HostString text;
  // When the clipboard cannot be opened or holds no text, the answer is an empty string, not nil.
  if (!win::OpenClipboard(nullptr)) return acedRetStr(text);
  if (const auto* block = win::GetClipboardData(kTextFormat)) {
    // Up to the terminator, never past the block's end.
    const std::size_t room = block->size() / sizeof(ACHAR);
    for (std::size_t i = 0; i < room; ++i) {
      ACHAR c;
      // memcpy reads each character without depending on how the block is aligned.
      std::memcpy(&c, block->data() + i * sizeof(ACHAR), sizeof c);
      if (c == 0) break;
      text.push_back(c);
    }
  }
  win::CloseClipboard();
  return acedRetStr(text);
}

int setcliptxt(const ResBuf* args) {
  ArgReader in(args);
  HostString text;
  // nil when the argument is not a string, the clipboard will not open, or no block can be
  // allocated.
  if (!in.String(text) || !win::OpenClipboard(adsw_acadMainWnd())) return acedRetNil();
  std::vector<unsigned char> block;
  // Room for the text and its terminator: 3 characters take 4 ACHARs.
  if (!win::GlobalAlloc((text.size() + 1) * sizeof(ACHAR), block)) {
    win::CloseClipboard();
    return acedRetNil();
  }
  std::memcpy(block.data(), text.c_str(), block.size());
  // The clipboard is emptied before the new block is placed.
  win::EmptyClipboard();
  win::SetClipboardData(kTextFormat, std::move(block));
  win::CloseClipboard();
  return acedRetT();
}
