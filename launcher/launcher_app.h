#pragma once

#include <string>

// The command line the host is started with: " /nologo /p <profile> ", or
// " /nologo " without a profile name (the host then keeps its own profile).
std::string HostCommandLine(const std::string& profileName);

// Starts <installFolder>\acad.exe with the product profile in the ProgramFolder and
// waits, bounded, until it is idle; with keepTerminal, until it has ended, since
// the host then works on the launcher's terminal. Nothing is reported when it
// cannot start.
bool StartHost(const std::string& installFolder, int productVariant, bool keepTerminal);

// The launcher's one pass: ProgramFolder, skin, dialog (on the terminal when
// standard input is one, else unattended with a transcript on standard output),
// the host start after OK. Answers false: the program ends when it returns.
bool InitInstance();
