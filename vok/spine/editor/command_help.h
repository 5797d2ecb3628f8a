#pragma once

#include "platform/host/resbuf.h"
#include "platform/host/text.h"

// -1 when the command is not in the help index; 1 when the help viewer opened the topic; 0 when it did not.
int ShowCommandHelp(HostStringView command);

// The full path of "vok.chm" as found at start-up; empty when it was not found.
extern HostString HelpFilePath;

// Loads the help index from the file of that name beside the help file (or, when
// the help file was not found, from the name alone); a loaded index is kept.
bool LoadHelpIndex(HostStringView fileName);
// The first entry whose command equals the given one without regard to case; -1 when none.
int FindHelpTopic(HostStringView command);
void FreeHelpIndex();

// (do_help [command]): the help topic of the command, or of the running LISP command.
int do_help(const ResBuf* args);
