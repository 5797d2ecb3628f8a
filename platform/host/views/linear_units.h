#pragma once

#include <string>

// Numbers written in the host's linear unit modes, as rtos and acdbRToS give them.
// Modes: 1 scientific "1.7500E+01", 2 decimal "17.5000", 3 engineering (feet and
// decimal inches) "1'-5.5000\"", 4 architectural (feet, inches and a fraction)
// "1'-5 1/2\"", 5 fractional "17 1/2". The value is in inches for modes 3 and 4.
// Precision is the number of decimal places, or for fractions the power of two
// of the finest denominator (4: sixteenths); it is held within 0 to 15.
std::string FormatUnits(double value, int mode, int precision);
