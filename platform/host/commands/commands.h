#pragma once

#include "platform/host/resbuf.h"

// The command stack: commands registered by plug-ins in groups, and the command
// call with which plug-ins drive host commands.
enum CommandFlags : int {
  ACRX_CMD_MODAL = 0,
  ACRX_CMD_TRANSPARENT = 1,
};

using CommandFunction = void (*)();

HOST_API int acedAddCommand(HostStringView group, HostStringView globalName, HostStringView localName,
                            int flags, CommandFunction function);
HOST_API int acedRemoveGroup(HostStringView group);

// A host command call: items are tokens (texts, numbers, points; "" or RTNONE is an
// empty answer). The tokens answer the prompts of the command waiting for answers,
// or name the next command (a registered command runs as from the command line;
// inside a running command a transparent one typed with a leading ' runs and the
// command goes on); a call may hold several commands, and a command whose
// answers run out stays active for the next call. A call without tokens cancels
// the waiting command. The stand-in records the tokens and applies the effects on
// the drawing that the product relies on. A call made while a command acts (from
// a reactor it notifies) is refused with RTREJ.
HOST_API int acedCommand(const ResBuf* tokens);
HOST_API int acedCommand(std::initializer_list<RbItem> tokens);
