// Writes a value into arbitrary INI text: the value must read back, and every
// other line must stay as it was (one line replaced, or the entry added to its
// section, or the section and entry added at the end).
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "platform/win/profile_strings.h"

namespace {

std::vector<std::string_view> Bodies(std::string_view text) {
  std::vector<std::string_view> bodies;
  while (!text.empty()) {
    const auto nl = text.find('\n');
    auto body = text.substr(0, nl);
    if (nl != std::string_view::npos && !body.empty() && body.back() == '\r') body.remove_suffix(1);
    bodies.push_back(body);
    text = nl == std::string_view::npos ? std::string_view{} : text.substr(nl + 1);
  }
  return bodies;
}

bool IsName(std::string_view s) {
  return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
}

// A value that reads back as written: one line, no surrounding blanks or quotes.
bool IsPlainValue(std::string_view s) {
  if (s.find_first_of("\r\n") != std::string_view::npos) return false;
  if (!s.empty() && (s.front() == ' ' || s.front() == '\t' || s.back() == ' ' || s.back() == '\t')) return false;
  return !(s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front());
}

// Whether after is before with one line replaced by entry or entry inserted.
bool OneLineChanged(const std::vector<std::string_view>& before, const std::vector<std::string_view>& after,
                    std::string_view entry) {
  const auto diff = std::mismatch(before.begin(), before.end(), after.begin(), after.end());
  if (diff.second == after.end() || *diff.second != entry) return diff.first == before.end() && diff.second == after.end();
  if (before.size() == after.size()) return std::equal(diff.first + 1, before.end(), diff.second + 1);
  return after.size() == before.size() + 1 && std::equal(diff.first, before.end(), diff.second + 1);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider in(data, size);
  const std::string section = in.ConsumeRandomLengthString(16);
  const std::string key = in.ConsumeRandomLengthString(16);
  const std::string value = in.ConsumeRandomLengthString(32);
  const std::string text = in.ConsumeRemainingBytesAsString();
  const std::string written = win::ProfileWithValue(text, section, key, value);
  if (!IsName(section) || !IsName(key) || !IsPlainValue(value)) return 0;
  if (win::ProfileValue(written, section, key) != value) std::abort();

  // The writer ends an open last line with the first line's end only when it adds
  // lines after it; a value that goes into the middle leaves that line as it was.
  std::string ended = text;
  if (!ended.empty() && ended.back() != '\n') {
    const auto nl = ended.find('\n');
    ended += nl == std::string::npos || (nl > 0 && ended[nl - 1] == '\r') ? "\r\n" : "\n";
  }
  const std::string entry = key + "=" + value;
  const auto after = Bodies(written);
  const auto changedFrom = [&](const std::string& original) {
    const auto before = Bodies(original);
    const bool sectionAdded = after.size() == before.size() + 2 && after[before.size()] == "[" + section + "]" &&
                              after.back() == entry && std::equal(before.begin(), before.end(), after.begin());
    return sectionAdded || OneLineChanged(before, after, entry);
  };
  if (!changedFrom(text) && !changedFrom(ended)) std::abort();
  return 0;
}
