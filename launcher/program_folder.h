#pragma once

#include <string>
#include <string_view>

// The launcher's ProgramFolder: the folder of its own program file without a
// trailing separator, kept as code page 936 text for the whole run.
const std::string& ProgramFolder();
void SetProgramFolder(std::string folder);
// The folder part of a program path: cut at its last separator; empty without one.
std::string ProgramFolderOf(std::string_view programPath);
// A launcher path (code page 936, "\" or "/" separated) as a native path.
std::string NativePath(std::string_view path);
