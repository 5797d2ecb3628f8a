#pragma once

#include <cstdint>
#include <string>

// Names made from the host's date (CDATE, YYYYMMDD.HHMMSSmmm). Once read, the
// date is held as an integer count of its last digit, so no digit is lost to
// floating-point arithmetic afterwards.

// CDATE as the integer of its digits (YYYYMMDDHHMMSSmmm), rounded to the last one.
std::int64_t CdateUnits(double cdate);

// The 14 digits of rndname: the last digit of the year and the rest of the date
// and time. Each call answers a name above the one before within the module's
// life, so two calls in one millisecond still differ.
std::string CdateDigits(std::int64_t units);

// The text of to36: the integer part of a value held in units of 1e-9 in base 36,
// followed by its nine decimals in base 36, fitted to length characters.
std::string Base36Name(std::int64_t units, int length, bool numberGiven);
// The value to36 uses without a number: CDATE made strictly increasing.
std::int64_t NextTo36Units(std::int64_t cdateUnits);
