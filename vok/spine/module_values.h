#pragma once

#include "platform/host/modules/linker.h"
#include "platform/host/text.h"

// Module-wide values, filled by the entry point at start-up and when a drawing opens.
extern int ProductKind;       // 1 architecture, 5 electrical, -1 unset
extern double HostVersion;    // ACADVER as a number
extern bool HostIs172;        // ACADVER begins "17.2" (UTF-16 builds)
extern HostString ProductConfigFolder;  // "AppData/VOK/", "AppData/PIB/" or empty
extern AppHandle ModuleHandle;

// Hands a text to the current document's command line; a trailing blank runs it.
void SendCommandToDocument(HostStringView text);
