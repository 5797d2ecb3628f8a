/*
 * Writes a distance as text in one of five modes: 1 is scientific with E, 3 is feet and decimal
 * inches, 4 is feet and fractional inches, 5 is a whole number and a fraction, and 2 or any other
 * mode is plain decimal. The work is done on the absolute value and the sign is added last. For
 * the fractional modes, the denominator is 2 raised to the precision.
 */
#include "platform/host/views/linear_units.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <numeric>

namespace {

std::string Format(double v, std::chars_format format, int precision) {
  char buffer[512];
  auto result = std::to_chars(buffer, buffer + sizeof buffer, v, format, precision);
  // A conversion failure gives "0" rather than an empty string.
  if (result.ec != std::errc()) return "0";
  return std::string(buffer, result.ptr);
}

// Halves round away from zero, as the host writes them (1.25 to one place is 1.3).
std::string Fixed(double v, int precision) {
  const double scale = std::pow(10.0, precision);
  // Products of 1e15 or more are left unrounded and only formatted.
  if (v * scale < 1e15) v = std::round(v * scale) / scale;
  return Format(v, std::chars_format::fixed, precision);
}

std::string Whole(double v) { return Format(v, std::chars_format::fixed, 0); }

// "1/2" for 8/16: the fraction reduced to lowest terms.
std::string Fraction(double numerator, double denominator) {
  auto n = static_cast<long long>(numerator);
  auto d = static_cast<long long>(denominator);
  long long g = std::gcd(n, d);
  return std::to_string(n / g) + "/" + std::to_string(d / g);
}

// Feet and decimal inches; inches that round up to 12 carry into the feet.
std::string Engineering(double a, int precision) {
  double feet = std::floor(a / 12);
  std::string inches = Fixed(a - feet * 12, precision);
  double rounded = 0;
  // The rounded text is read back to catch a carry: 23.999 inches to two places gives 1 foot and
  // "12.00", which is written as 2'-0.00".
  std::from_chars(inches.data(), inches.data() + inches.size(), rounded);
  if (rounded >= 12) {
    feet += 1;
    inches = Format(0, std::chars_format::fixed, precision);
  }
  return Whole(feet) + "'-" + inches + "\"";
}

std::string Architectural(double a, double denominator) {
  // Everything is counted in units of 1/denominator inch. For example, 14.5 at precision 2 is 58
  // quarters, giving 1 foot, 2 inches and 2/4, written as 1'-2 1/2".
  double total = std::round(a * denominator);
  double perFoot = 12 * denominator;
  double feet = std::floor(total / perFoot);
  double rest = total - feet * perFoot;
  double inches = std::floor(rest / denominator);
  double fraction = rest - inches * denominator;
  std::string text = Whole(feet) + "'-" + Whole(inches);
  if (fraction > 0) text += " " + Fraction(fraction, denominator);
  return text + "\"";
}

std::string Fractional(double a, double denominator) {
  double total = std::round(a * denominator);
  double whole = std::floor(total / denominator);
  double fraction = total - whole * denominator;
  // For example, 0.75 at precision 2 is 3 quarters with no whole part, written as 3/4.
  if (fraction == 0) return Whole(whole);
  if (whole == 0) return Fraction(fraction, denominator);
  return Whole(whole) + " " + Fraction(fraction, denominator);
}

bool AllZero(const std::string& text) {
  return std::none_of(text.begin(), text.end(), [](char c) { return c >= '1' && c <= '9'; });
}

}  // namespace

std::string FormatUnits(double value, int mode, int precision) {
  if (!std::isfinite(value)) return Format(value, std::chars_format::general, 6);
  precision = std::clamp(precision, 0, 15);
  const double denominator = std::ldexp(1.0, precision);
  const double a = std::fabs(value);
  std::string text;
  switch (mode) {
    case 1:
      text = Format(a, std::chars_format::scientific, precision);
      std::replace(text.begin(), text.end(), 'e', 'E');
      break;
    case 3: text = Engineering(a, precision); break;
    case 4: text = Architectural(a, denominator); break;
    case 5: text = Fractional(a, denominator); break;
    default: text = Fixed(a, precision); break;
  }
  // A value that rounds to zero is written without a sign.
  if (value < 0 && !AllZero(text)) text.insert(0, "-");
  return text;
}
