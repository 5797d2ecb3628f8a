/*
 * Keeps the ProgramFolder in one process-wide string set at start-up, and turns code page 936
 * launcher paths into native UTF-8 paths with forward slashes.
 */
#include "launcher/program_folder.h"

#include <algorithm>

#include "common/support_path.h"
#include "platform/win/codepage.h"

namespace {
std::string g_programFolder;
}

const std::string& ProgramFolder() { return g_programFolder; }

void SetProgramFolder(std::string folder) { g_programFolder = std::move(folder); }

std::string ProgramFolderOf(std::string_view programPath) {
  const auto cut = LastSeparator(programPath);
  // A path with no separator has no folder part.
  if (cut == std::string_view::npos) return {};
  return std::string(programPath.substr(0, cut));
}

std::string NativePath(std::string_view path) {
  // After the conversion every "\" byte is a real backslash, never a trail byte.
  std::string native = win::Cp936ToUtf8(path);
  std::replace(native.begin(), native.end(), '\\', '/');
  return native;
}
