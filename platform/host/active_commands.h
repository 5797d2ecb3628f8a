#pragma once

#include "platform/host/editor.h"

// Commands under way, innermost last. CMDNAMES holds their names joined (a
// transparent command is named with its leading apostrophe, as in "LINE'ZOOM"),
// CMDACTIVE is 1 while one runs and 3 while a transparent one runs inside it; the
// editor reactors hear commandWillStart and then the given end.
HOST_API void HostBeginCommand(HostStringView name);
// Ends the innermost command with CommandEnded, CommandCancelled or CommandFailed;
// a cancel or a failure ends every command under way.
HOST_API void HostEndCommand(EditorEvent end = EditorEvent::CommandEnded);
HOST_API int HostCommandDepth();
