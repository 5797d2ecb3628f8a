#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// Rewrites a user's file without ever leaving it half written: the new content
// goes to a temporary file in the target's own folder (so the rename stays on one
// file system), is flushed to disk and then renamed over the target. Whatever
// step fails, the temporary file is removed and the target keeps its old content.
namespace win {

// The steps of a rewrite, in the order they run; Replace is the one step of
// ReplaceFile.
enum class AtomicStep { CreateTemp, Write, Flush, Close, Rename, Replace };

// Writes bytes to path (a native path); a new file gets the default mode, an
// existing one keeps its mode. Answers true when the target holds the new bytes;
// a target that holds them already is not rewritten.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);
// The same for content held in parts, written one after the other.
bool WriteFileAtomic(const std::string& path, std::span<const std::string_view> parts);

// For content that another writer puts into a file of its own: a new empty file
// beside path under a name no file has (empty answer on failure), to be filled
// and then put in place of path by ReplaceFile.
std::string CreateFileBeside(const std::string& path);
// Renames finished over target in one step. On failure finished is removed and
// target keeps its old content.
bool ReplaceFile(const std::string& finished, const std::string& target);

// Fault injection for tests: the next rewrite fails at that step as if the
// system call had failed; the fault is used up by that rewrite.
void FailNextAtomicStep(std::optional<AtomicStep> step);
// Every copy of the writer (each plug-in links its own) also reads the environment
// value ATOMIC_FILE_FAULT at each rewrite: "create-temp", "write", "flush", "close"
// or "rename" fails every rewrite at that step while it is set; "create-temp" also
// fails CreateFileBeside, and "replace" fails ReplaceFile.

}  // namespace win
