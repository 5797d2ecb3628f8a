/*
 * Reads and writes host variables through acedGetVar and acedSetVar, checking the value's type
 * before taking it.
 */
#include "vok/host/host_variables.h"

namespace {

// True only when the host answers RTNORM, which is when value has been filled.
bool Read(const char* name, ResBuf& value) { return acedGetVar(HostFromUtf8(name), &value) == RTNORM; }

}  // namespace

bool ReadVarNumber(const char* name, double& value) {
  ResBuf v;
  if (!Read(name, v)) return false;
  switch (v.type) {
    case RTREAL: value = v.value.real; return true;
    case RTSHORT: value = v.value.integer; return true;
    case RTLONG: value = v.value.longInt; return true;
    // Numbers own nothing and need no release; any other type is released before the read is
    // refused.
    default: ReleaseValue(v); return false;
  }
}

bool ReadVarShort(const char* name, short& value) {
  ResBuf v;
  if (!Read(name, v)) return false;
  if (v.type != RTSHORT) {
    ReleaseValue(v);
    return false;
  }
  value = v.value.integer;
  return true;
}

bool ReadVarPoint(const char* name, double point[3]) {
  ResBuf v;
  if (!Read(name, v)) return false;
  if (v.type != RTPOINT && v.type != RT3DPOINT) {
    ReleaseValue(v);
    return false;
  }
  // An RTPOINT reads with z = 0, so (3, 4) gives (3, 4, 0).
  for (int i = 0; i < 3; ++i) point[i] = v.type == RTPOINT && i == 2 ? 0 : v.value.point[i];
  return true;
}

HostString ReadVarText(const char* name) {
  ResBuf v;
  if (!Read(name, v)) return {};
  // The text is copied out before the value is released.
  HostString text = v.type == RTSTR && v.value.string ? HostString(v.value.string) : HostString();
  ReleaseValue(v);
  return text;
}

void SetVarShort(const char* name, short value) {
  ResBuf v;
  v.type = RTSHORT;
  v.value.integer = value;
  acedSetVar(HostFromUtf8(name), &v);
}

void SetVarPoint2d(const char* name, const double point[3]) {
  ResBuf v;
  v.type = RTPOINT;
  v.value.point[0] = point[0];
  v.value.point[1] = point[1];
  // z is written as 0 even though RTPOINT is treated as two-dimensional elsewhere.
  v.value.point[2] = 0;
  acedSetVar(HostFromUtf8(name), &v);
}
