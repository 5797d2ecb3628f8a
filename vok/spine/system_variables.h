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
// Sets a point variable as a 2D point.
void SetPointVar2d(std::string_view name, const double point[3]);

// Reads that tell a variable that is missing or of another type (false) from a
// value: integers and reals read as numbers, 2D and 3D points as points.
bool ReadNumberVar(std::string_view name, double& value);
bool ReadShortVar(std::string_view name, short& value);
bool ReadPointVar(std::string_view name, double point[3]);
