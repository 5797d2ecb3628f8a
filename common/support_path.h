#pragma once

#include <optional>
#include <string>
#include <string_view>

// The host's support path: folders separated by ";". The launcher and the loader
// both put the program folder in front of it. An entry matches a folder when the
// two are equal as whole texts without regard to ASCII case, so a longer folder
// that merely begins with the same text is a different entry.
//
// 8-bit texts are code page 936: a lead byte (0x81 to 0xFE) and its trail byte are
// compared as they are, so a trail byte is never case-folded nor taken for "\".
// ";" can never be a trail byte, so splitting at it is safe in either width.

template <typename Char>
bool SupportPathEntryEquals(std::basic_string_view<Char> a, std::basic_string_view<Char> b);

template <typename Char>
bool SupportPathHolds(std::basic_string_view<Char> path, std::basic_string_view<Char> folder);

// folder followed by ";" and the old path (just folder for an empty path).
template <typename Char>
std::basic_string<Char> SupportPathWithFolderFirst(std::basic_string_view<Char> path,
                                                   std::basic_string_view<Char> folder);

// The path without every entry equal to folder; nothing when it has no such entry.
template <typename Char>
std::optional<std::basic_string<Char>> SupportPathWithoutFolder(std::basic_string_view<Char> path,
                                                                std::basic_string_view<Char> folder);

// The text without one trailing "\" or "/".
template <typename Char>
std::basic_string_view<Char> WithoutTrailingSeparator(std::basic_string_view<Char> folder);

// The position of the last "\" or "/" of a path, or npos.
template <typename Char>
std::size_t LastSeparator(std::basic_string_view<Char> path);
