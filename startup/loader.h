#pragma once

#include "platform/host/text.h"

// The start-up loader's operations. It keeps no state between host messages:
// everything is found anew from its module file, Start.ini and the host.

// The folder of the loader's own module file, without a trailing separator; empty
// when the module's path is not known.
HostString GetLoaderFolder();
HostString GetHostSuffix();

// Puts folder in front of the host's support path ("ACAD") unless an entry equals it.
void AddFolderToSupportPath(HostStringView folder);
// Takes every entry equal to folder off the support path.
void RemoveFolderFromSupportPath(HostStringView folder);

// 0 not loaded, 1 loaded, 2 the host gave no list.
int IsArxLoaded(HostStringView fileName);
// folder ends in a separator. 1 handled, 0 refused (empty folder or name, or not a
// module file).
int LoadModuleFile(HostStringView folder, HostStringView fileName);
void SendToCommandLine(HostStringView text);

void InitLoader();
void TermLoader();
void GoHelpCommand();

// Set by the entry point from the handle the host gives with its messages.
void SetLoaderApplication(void* app);
