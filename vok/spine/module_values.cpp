/*
 * Defines the module-wide values with their unset defaults, and sends text to the current
 * drawing's command line.
 */
#include "vok/spine/module_values.h"

#include "platform/host/documents/documents.h"

int ProductKind = -1;
double HostVersion = 15.0;
bool HostIs172 = false;
HostString ProductConfigFolder;
AppHandle ModuleHandle = nullptr;

void SendCommandToDocument(HostStringView text) { sendStringToExecute(curDoc(), text, false, true, true); }
