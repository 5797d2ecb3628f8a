/*
 * Both overloads pass the path to win::ReadWholeFile and answer its result.
 */
#include "common/file_bytes.h"

#include "platform/win/whole_file.h"

bool ReadFileBytes(const std::string& path, std::string& out) { return win::ReadWholeFile(path, out); }

bool ReadFileBytes(const std::string& path, std::vector<std::uint8_t>& out) { return win::ReadWholeFile(path, out); }
