/*
 * Picks the documents folder from an environment value or the home folder, creates it with any
 * missing parents, and answers it only when a directory stands there afterwards.
 */
#include "platform/win/known_folders.h"

#include <cstdlib>
#include <filesystem>

namespace win {

std::string DocumentsFolder() {
  std::string folder;
  if (const char* set = std::getenv("CADHOST_DOCUMENTS"); set && *set) folder = set;
  else if (const char* home = std::getenv("HOME"); home && *home) folder = std::string(home) + "/Documents";
  else return {};
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return std::filesystem::is_directory(folder, error) ? folder : std::string();
}

}  // namespace win
