#pragma once

#include <string>

// acad.rx in the ProgramFolder: the one token naming the start-up loader built for
// the chosen host generation, without a line end.
std::string AcadRxToken(int code);  // empty for a code of no known generation
std::string AcadRxPath();           // native
// Replaces the file's content with the token; false when it could not be written
// (the old file is then left as it was).
bool WriteAcadRx(int code);
