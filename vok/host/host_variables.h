#pragma once

#include "platform/host/sysvars.h"

// Typed reads and writes of host variables for the drag functions. A read answers
// false when the variable cannot be read or has another type (integers and reals
// are read as numbers, points as points).
bool ReadVarNumber(const char* name, double& value);
bool ReadVarShort(const char* name, short& value);
bool ReadVarPoint(const char* name, double point[3]);
HostString ReadVarText(const char* name);
void SetVarShort(const char* name, short value);
// Sets a point variable as a 2D point.
void SetVarPoint2d(const char* name, const double point[3]);
