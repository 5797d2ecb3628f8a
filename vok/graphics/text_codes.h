#pragma once

#include <optional>
#include <string>
#include <string_view>

// Rewrites an 8-bit (code page 936) text for fonts laid out in code page 850: the
// host's "\U+XXXX" escapes of 70 characters and a few double-byte symbols and
// accented letters become single code-page-850 bytes. Nothing when the text comes
// back unchanged.
std::optional<std::string> ConvertTextCodes(std::string_view text);
