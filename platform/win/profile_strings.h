#pragma once

#include <optional>
#include <string>
#include <string_view>

// Windows profile-string (INI) files: "[section]" lines and "key=value" lines.
// Section and key names compare without regard to ASCII case; texts are bytes as
// the file holds them (code page 936 for the product's files). A value is read
// with its surrounding blanks and one pair of enclosing quotes removed.
namespace win {

// The value of key in section of an INI text; nothing when the key is absent.
std::optional<std::string> ProfileValue(std::string_view text, std::string_view section, std::string_view key);
// The INI text with key set to value: the key's line replaced, else added at the
// end of the section, else the section added at the end; every other line stays.
std::string ProfileWithValue(std::string_view text, std::string_view section, std::string_view key,
                             std::string_view value);
// The decimal number at the start of a value (after blanks, with an optional
// sign); 0 when there is none.
int ProfileInt(std::string_view value);

// The file calls. path is a native path. A missing file reads as empty; a write
// creates the file and goes through a temporary file and a rename.
std::string GetPrivateProfileString(std::string_view section, std::string_view key,
                                    std::string_view defaultValue, const std::string& path);
int GetPrivateProfileInt(std::string_view section, std::string_view key, int defaultValue,
                         const std::string& path);
bool WritePrivateProfileString(std::string_view section, std::string_view key, std::string_view value,
                               const std::string& path);

}  // namespace win
