#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>

// Rewrites a user's file without ever leaving it half written: the new content
// goes to a temporary file in the target's own folder (so the rename stays on one
// file system), is flushed to disk and then renamed over the target. Whatever
// step fails, the temporary file is removed and the target keeps its old content.
// Where a rename would do more than a write (a device or FIFO, a file with other
// names, a folder the user may not add files to) or is not allowed (another's
// file in a shared folder with the sticky bit), the file is written in place
// instead, and a failed write puts a regular file's old bytes back.
namespace win {

// The steps of a rewrite, in the order they run; Replace is the one step of
// ReplaceFile.
enum class AtomicStep { CreateTemp, Write, Flush, Close, Rename, Replace };

// Writes bytes to path (a native path) and answers true when the file holds them;
// a file that holds them already is not rewritten. The rewrite goes where an
// in-place write would: a symbolic link is followed to the file it finally names
// (a link to nothing makes that file), which is replaced and the link stays. An
// existing file the process could not open for writing, or with no write bit for
// anyone (root included), is left alone and the write fails; so is a FIFO with no
// reader. A FIFO or device whose reader leaves, takes no bytes for ten seconds,
// or has not taken them all within ten seconds plus one for each 256 KiB, fails
// the write; the process lives on. The new file keeps the old one's permission bits,
// and its owner and group as far as the process may give them (without the old
// group, it keeps no group bits); a new file gets the default mode. A temporary
// file is never more open to others than the file it stands for. An in-place
// write has only the Write, Flush and Close steps.
bool WriteFileAtomic(const std::string& path, std::string_view bytes);
// The same for content held in parts, written one after the other.
bool WriteFileAtomic(const std::string& path, std::span<const std::string_view> parts);

// For content that another writer puts into a file of its own: a new empty file
// beside the file path names (links followed) under a name no file has (empty
// answer on failure), to be filled and then put in place of path by ReplaceFile.
// Where that folder takes no new file, the file is made in the temporary folder.
// It has path's group, or where the process may not give it that group, no
// group bits.
std::string CreateFileBeside(const std::string& path);
// Renames finished over the file target names in one step, under the same rules
// as WriteFileAtomic, or copies its bytes in place where those rules write in
// place. Finished is gone afterwards; on failure target keeps its old content.
bool ReplaceFile(const std::string& finished, const std::string& target);

// Fault injection for tests: the next rewrite fails at that step as if the
// system call had failed; the fault is used up by that rewrite.
void FailNextAtomicStep(std::optional<AtomicStep> step);
// Every copy of the writer (each plug-in links its own) also reads the environment
// value ATOMIC_FILE_FAULT at each rewrite: "create-temp", "write", "flush", "close"
// or "rename" fails every rewrite at that step while it is set; "create-temp" also
// fails CreateFileBeside, and "replace" fails ReplaceFile.

}  // namespace win
