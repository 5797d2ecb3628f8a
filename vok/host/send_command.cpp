/*
 * Passes command text to the current document for the host to execute.
 */
#include "platform/host/documents.h"
#include "vok/host/module.h"

void SendCommandToDocument(HostStringView text) { sendStringToExecute(curDoc(), text, false, true, true); }
