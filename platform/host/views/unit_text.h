#pragma once

#include "platform/host/text.h"

// Numbers and angles written in the drawing's units, as the host shows them.
// unit and precision -1 take LUNITS and LUPREC (lengths) or AUNITS and AUPREC
// (angles). Length units: 1 scientific, 2 decimal, 3 engineering, 4
// architectural, 5 fractional. Angle units (the angle in radians, written for its
// direction in [0, 2π)): 0 degrees "45.00", 1 degrees, minutes and seconds
// "45d30'15\"", 2 grads "50.0g", 3 radians "0.785r", 4 surveyor's units "N 45d E".
// RTERROR for a unit outside those.
HOST_API int acdbRToS(double value, int unit, int precision, HostString& text);
HOST_API int acdbAngToS(double angle, int unit, int precision, HostString& text);
