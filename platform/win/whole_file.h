#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Reads a file whole (a native path): sized once from the file system, read in
// as few calls as the system allows. False when the file cannot be opened or a
// read fails.
namespace win {

bool ReadWholeFile(const std::string& path, std::string& out);
bool ReadWholeFile(const std::string& path, std::vector<std::uint8_t>& out);

}  // namespace win
