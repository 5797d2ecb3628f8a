#include <cmath>
#include <cstdlib>
#include <limits>

#include "common/text_fields.h"
#include "platform/host/views/sysvars.h"
#include "vok/files/lisp_functions.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/name_clock.h"

namespace {

bool ReadCdate(std::int64_t& units) {
  ResBuf value;
  if (acedGetVar(HostFromUtf8("CDATE"), &value) != RTNORM || value.type != RTREAL) {
    ReleaseValue(value);
    return false;
  }
  units = CdateUnits(value.value.real);
  return true;
}

}  // namespace

int spcsvwd(const ResBuf* args) {
  ArgReader in(args);
  HostString line;
  if (!in.String(line)) return acedRetNil();
  return ReturnStringsOrNil(SplitCsvFields<ACHAR>(line));
}

int rndname(const ResBuf*) {
  std::int64_t units;
  if (!ReadCdate(units)) return acedRetNil();
  return acedRetStr(HostFromUtf8(CdateDigits(units)));
}

int to36(const ResBuf* args) {
  ArgReader in(args);
  // Any number is the length, a large real too; only lengths up to 15 matter.
  double first = 0;
  in.Real(first);
  const int length = first > 15 ? 15 : first > 0 ? static_cast<int>(first) : 0;
  double number = 0;
  const bool numberGiven = in.Real(number);
  std::int64_t units;
  if (numberGiven) {
    // The number is the value in units of 1e-9; its sign is not part of a name.
    number = std::fabs(std::trunc(number));
    if (!(number < 9.2e18)) return acedRetNil();
    units = static_cast<std::int64_t>(number);
  } else {
    if (!ReadCdate(units)) return acedRetNil();
    units = NextTo36Units(units);
  }
  return acedRetStr(HostFromUtf8(Base36Name(units, length, numberGiven)));
}

int stcrep(const ResBuf* args) {
  ArgReader in(args);
  HostString text, find, replacement;
  if (!in.String(text) || !in.String(find) || !in.String(replacement)) {
    // The first argument not taken answers when it is a number.
    std::int32_t number = 0;
    return in.Long(number) ? acedRetInt(number) : acedRetNil();
  }
  if (text.empty() || find.empty()) return acedRetStr(text);
  HostString result;
  std::size_t from = 0;
  for (std::size_t at; (at = FindTextFrom<ACHAR>(text, find, from)) != HostString::npos; from = at + find.size()) {
    result.append(text, from, at - from);
    result += replacement;
  }
  result.append(text, from);
  return acedRetStr(result);
}
