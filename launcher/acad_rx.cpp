/*
 * Maps a host release code to the token written to acad.rx in the program folder; a code not
 * listed gives an empty token.
 */
#include "launcher/acad_rx.h"

#include "launcher/program_folder.h"
#include "platform/win/atomic_file.h"

std::string AcadRxToken(int code) {
  if (code == 15) return "zq2K";
  if (code >= 16 && code <= 18) return "zq2K4";
  if (code == 19 || code == 20 || code == 22) return "zq2K7";
  if (code == 23 || code == 24) return "zq2K10";
  return {};
}

std::string AcadRxPath() { return NativePath(ProgramFolder() + "\\acad.rx"); }

bool WriteAcadRx(int code) { return win::WriteFileAtomic(AcadRxPath(), AcadRxToken(code)); }
