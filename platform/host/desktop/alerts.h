#pragma once

#include <string>
#include <vector>

#include "platform/host/text.h"

// The host's alert box: the stand-in records the text (and shows it on the
// console) instead of waiting for the user.
HOST_API int acedAlert(HostStringView text);