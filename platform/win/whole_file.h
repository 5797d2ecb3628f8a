#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

// Reads a file whole (a native path): sized once from the file system, read in
// as few calls as the system allows. False when the file cannot be opened or a
// read fails.
namespace win {

bool ReadWholeFile(const std::string& path, std::string& out);
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out);

// Opens a regular file (a native path) for reading; null when it cannot. Anything
// else the path may name (a folder, a FIFO, a device) is refused, and the open
// never waits: a FIFO that nobody writes would hold the caller for ever.
std::FILE* OpenRegularFile(const std::string& path);

}  // namespace win
