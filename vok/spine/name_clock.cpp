#include "vok/spine/name_clock.h"

#include <cmath>
#include <cstdio>

namespace {

// The last date read and the last value issued by to36, and the last rndname.
std::int64_t g_lastDate = 0;
std::int64_t g_lastIssued = 0;
std::int64_t g_lastName = 0;

std::string Base36(std::int64_t v) {
  if (v == 0) return "0";
  std::string digits;
  while (v > 0) {
    digits.insert(digits.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[v % 36]);
    v /= 36;
  }
  return digits;
}

}  // namespace

std::int64_t CdateUnits(double cdate) {
  // The date part is exact; the time part is rounded to the millisecond it holds.
  const double date = std::floor(cdate);
  return static_cast<std::int64_t>(date) * 1000000000 + std::llround((cdate - date) * 1e9);
}

std::string CdateDigits(std::int64_t units) {
  if (units <= g_lastName) units = g_lastName + 1;
  g_lastName = units;
  char text[32];
  std::snprintf(text, sizeof text, "%014lld", static_cast<long long>(units));
  const std::string digits(text);
  return digits.size() > 14 ? digits.substr(digits.size() - 14) : digits;
}

std::int64_t NextTo36Units(std::int64_t cdateUnits) {
  if (cdateUnits < g_lastDate || cdateUnits > g_lastIssued) {
    g_lastDate = g_lastIssued = cdateUnits;
    return cdateUnits;
  }
  g_lastIssued += 2;  // two milliseconds of CDATE
  return g_lastIssued;
}

std::string Base36Name(std::int64_t units, int length, bool numberGiven) {
  if (length > 15) length = 15;
  if (length <= 0) return {};
  const std::string text = Base36(units / 1000000000) + Base36(units % 1000000000);
  const std::size_t want = static_cast<std::size_t>(length);
  if (text.size() <= want) return std::string(want - text.size(), '0') + text;
  std::string kept = text.substr(text.size() - want);
  const std::size_t dropped = text.size() - want;
  if (numberGiven && !(dropped == 1 && text[0] == '0')) kept[0] = '_';
  return kept;
}
