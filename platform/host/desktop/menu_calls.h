#pragma once

#include "platform/host/text.h"

// The host's menu call: "P=group.alias" pops up that menu at the cursor, "P=*"
// shows the menu popped up last. The stand-in records every call.
HOST_API int acedMenuCmd(HostStringView text);
