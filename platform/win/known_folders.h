#pragma once

#include <string>

namespace win {

// The user's documents folder (native path): the environment value
// CADHOST_DOCUMENTS, else "Documents" in the home folder. Made when missing, as
// every user of the system has one; empty when there is no such folder to be had.
std::string DocumentsFolder();

}  // namespace win
