/*
 * Formats lengths and angles as text. acdbRToS passes lengths to FormatUnits. acdbAngToS brings
 * the angle into one turn and writes it as degrees, degrees-minutes-seconds, grads, radians or a
 * bearing. Through Setting, a unit or precision of -1 is read from a system variable, with a
 * default when the variable is missing or not a short.
 */
#include "platform/host/views/unit_text.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "platform/host/views/linear_units.h"
#include "platform/host/views/sysvars.h"

namespace {

// Only -1 reads the variable. Any other given value is passed through unchanged, and the caller
// checks its range.
int Setting(const char* name, int given, int fallback) {
  if (given != -1) return given;
  ResBuf value;
  if (acedGetVar(HostFromUtf8(name), &value) != RTNORM || value.type != RTSHORT) return fallback;
  return value.value.integer;
}

std::string Decimal(double value, int precision) { return FormatUnits(value, 2, precision); }

// Degrees as "45d", "45d30'" or "45d30'15\"" by precision: 0 whole degrees, 1-2
// minutes, 3-4 seconds, more than 4 seconds with precision − 4 decimals.
std::string DegreesMinutesSeconds(double degrees, int precision) {
  const int places = precision > 4 ? std::min(precision - 4, 8) : 0;
  // Rounding unit in seconds: precision 0 rounds to 3600 (whole degrees), 1-2 to 60, 3-4 to 1, and
  // 5 to 0.1. For example, 45.5083 at precision 2 is 163829.88 s, which rounds to 163800 and gives
  // 45d30'.
  const double unit = precision == 0 ? 3600 : precision <= 2 ? 60 : std::pow(10.0, -places);
  const double total = std::round(degrees * 3600 / unit) * unit;  // seconds, rounded to the unit
  // The small offset keeps floor from losing a whole degree or minute when the division lands just
  // below an integer.
  const double whole = std::floor(total / 3600 + 1e-9);
  std::string text = Decimal(whole, 0) + "d";
  if (precision == 0) return text;
  const double rest = total - whole * 3600;
  const double minutes = std::floor(rest / 60 + 1e-9);
  text += Decimal(minutes, 0) + "'";
  if (precision <= 2) return text;
  return text + Decimal(rest - minutes * 60, places) + "\"";
}

// A bearing: N or S, the angle from that axis towards E or W, then E or W; the
// four axis directions alone as "N", "E", "S", "W".
std::string Surveyor(double degrees, int precision) {
  // Rounding to the second first means that 89.99999 counts as exactly 90 and gives "N".
  double rounded = std::fmod(std::round(degrees * 3600) / 3600, 360.0);
  if (rounded == 0) return "E";
  if (rounded == 90) return "N";
  if (rounded == 180) return "W";
  if (rounded == 270) return "S";
  const bool north = degrees < 180;
  // For example, 120 degrees is north of the E-W axis and 30 degrees past north toward west,
  // giving "N 30d W".
  const double fromAxis = north ? (degrees < 90 ? 90 - degrees : degrees - 90) : (degrees < 270 ? 270 - degrees : degrees - 270);
  const bool east = degrees < 90 || degrees > 270;
  return std::string(north ? "N " : "S ") + DegreesMinutesSeconds(fromAxis, precision) + (east ? " E" : " W");
}

}  // namespace

int acdbRToS(double value, int unit, int precision, HostString& text) {
  unit = Setting("LUNITS", unit, 2);
  precision = Setting("LUPREC", precision, 4);
  // The range is checked after the variables are read, so an out-of-range LUNITS also gives
  // RTERROR.
  if (unit < 1 || unit > 5) return RTERROR;
  text = HostFromUtf8(FormatUnits(value, unit, precision));
  return RTNORM;
}

int acdbAngToS(double angle, int unit, int precision, HostString& text) {
  unit = Setting("AUNITS", unit, 0);
  precision = Setting("AUPREC", precision, 0);
  if (unit < 0 || unit > 4 || !std::isfinite(angle)) return RTERROR;
  // fmod keeps the sign, so -π/2 becomes 3π/2 (270 degrees) after the correction below.
  angle = std::fmod(angle, 2 * std::numbers::pi);
  if (angle < 0) angle += 2 * std::numbers::pi;
  const double degrees = angle * 180 / std::numbers::pi;
  std::string written;
  switch (unit) {
    case 0: written = Decimal(degrees, precision); break;
    case 1: written = DegreesMinutesSeconds(degrees, precision); break;
    // 90 degrees becomes 100g.
    case 2: written = Decimal(degrees * 10 / 9, precision) + "g"; break;
    case 3: written = Decimal(angle, precision) + "r"; break;
    default: written = Surveyor(degrees, precision); break;
  }
  text = HostFromUtf8(written);
  return RTNORM;
}
