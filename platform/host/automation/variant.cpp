/*
 * Implements the length-prefixed wide strings and the VARIANT lifetime helpers. SysAllocString
 * puts a 32-bit character count, the text and a closing zero in one heap block and returns a
 * pointer to the text; SysFreeString and SysStringLen step back one word from that pointer.
 * VariantClear releases what a value owns according to its vt, then resets it through VariantInit.
 * VariantCopy clears the target, copies the source's bits, then gives the target its own string or
 * its own object reference.
 */
#include "platform/host/automation/variant.h"

#include <cstdlib>
#include <cstring>

#include "platform/host/automation/dispatch.h"

// A BSTR points just past its length word, so the text reads as a plain
// zero-terminated wide string.
BSTR SysAllocString(std::u16string_view text) {
  // For the text "ab" this is 4 bytes of count plus 3 char16_t (two characters and the zero), 10
  // bytes in all.
  auto* block = static_cast<std::uint32_t*>(std::malloc(sizeof(std::uint32_t) + (text.size() + 1) * sizeof(char16_t)));
  if (!block) return nullptr;
  *block = static_cast<std::uint32_t>(text.size());
  auto* chars = reinterpret_cast<char16_t*>(block + 1);
  if (!text.empty()) std::memcpy(chars, text.data(), text.size() * sizeof(char16_t));
  chars[text.size()] = u'\0';
  return chars;
}

void SysFreeString(BSTR text) {
  // The pointer given out is one word past the block's start, so the block itself is freed from
  // there.
  if (text) std::free(reinterpret_cast<std::uint32_t*>(text) - 1);
}

std::uint32_t SysStringLen(BSTR text) { return text ? reinterpret_cast<std::uint32_t*>(text)[-1] : 0; }

void VariantInit(VARIANT* value) {
  if (!value) return;
  *value = VARIANT{};
  value->vt = VT_EMPTY;
}

HRESULT VariantClear(VARIANT* value) {
  if (!value) return E_POINTER;
  switch (value->vt) {
    case VT_BSTR: SysFreeString(value->bstrVal); break;
    case VT_DISPATCH:
      if (value->pdispVal) value->pdispVal->Release();
      break;
    case VT_UNKNOWN:
      if (value->punkVal) value->punkVal->Release();
      break;
    default: break;
  }
  VariantInit(value);
  return S_OK;
}

HRESULT VariantCopy(VARIANT* target, const VARIANT* source) {
  if (!target || !source) return E_POINTER;
  // Copying onto itself must stop here, or clearing the target would free the source's string
  // before it is copied.
  if (target == source) return S_OK;
  VariantClear(target);
  *target = *source;
  switch (source->vt) {
    case VT_BSTR:
      // The bitwise copy above still points at the source's string, so the target gets a fresh
      // allocation that it alone frees.
      target->bstrVal = source->bstrVal ? SysAllocString(BstrView(source->bstrVal)) : nullptr;
      break;
    case VT_DISPATCH:
      if (source->pdispVal) source->pdispVal->AddRef();
      break;
    case VT_UNKNOWN:
      if (source->punkVal) source->punkVal->AddRef();
      break;
    default: break;
  }
  return S_OK;
}
