#pragma once

#include <string_view>

#include "platform/host/text.h"

// Host system variables read and set by name (UTF-8). A variable that is missing
// or holds another type reads as 0, 0.0, the origin or an empty text.
short ShortVar(std::string_view name);
double RealVar(std::string_view name);
void PointVar(std::string_view name, double out[3]);
HostString TextVar(std::string_view name);
void SetShortVar(std::string_view name, short value);
