#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The registry as a text file in the registry-export format ("Windows Registry
// Editor Version 5.00"): key headers in square brackets, each followed by its
// values. Texts are UTF-8. Key paths start with the hive name
// ("HKEY_CURRENT_USER\Software\..."); key and value names compare without regard
// to ASCII case, as the registry does.
namespace win {

enum RegValueType : std::uint32_t { REG_NONE = 0, REG_SZ = 1, REG_DWORD = 4 };

struct RegistryValue {
  std::string name;  // empty for the key's default value ("@")
  RegValueType type = REG_NONE;
  std::string text;           // REG_SZ
  std::uint32_t dword = 0;    // REG_DWORD
  std::string raw;            // REG_NONE: a line this reader does not interpret, kept as read
};

struct RegistryKey {
  std::string path;
  std::vector<RegistryValue> values;
};

struct RegistryTree {
  std::vector<std::string> preamble;  // lines before the first key other than the header
  std::vector<RegistryKey> keys;
};

// Answers nothing when the text does not start with the format's header line: such
// a file is not ours to rewrite.
std::optional<RegistryTree> ParseRegistryText(std::string_view text);
std::string FormatRegistryText(const RegistryTree& tree);

bool RegistryNamesEqual(std::string_view a, std::string_view b);
RegistryKey* FindRegistryKey(RegistryTree& tree, std::string_view path);
// A key exists when it has a header or lies above a key that has one.
bool RegistryKeyExists(const RegistryTree& tree, std::string_view path);
// Adds headers for the key and every missing key above it below the hive.
RegistryKey& EnsureRegistryKey(RegistryTree& tree, std::string_view path);
// The names of the keys directly below path, in the order their first header
// (or that of a key below them) appears in the file.
std::vector<std::string> RegistrySubkeyNames(const RegistryTree& tree, std::string_view path);
const RegistryValue* FindRegistryValue(const RegistryKey& key, std::string_view name);
void SetRegistryValue(RegistryKey& key, RegistryValue value);

}  // namespace win
