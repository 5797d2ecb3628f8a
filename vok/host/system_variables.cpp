/*
 * Reads host variables by name through acedGetVar, taking the value only when it has the wanted
 * type and releasing it afterwards.
 */
#include "vok/host/system_variables.h"

#include "platform/host/sysvars.h"

namespace {

// The value as acedGetVar gives it; RTNONE when it gives none.
ResBuf Read(std::string_view name) {
  ResBuf value;
  // A failed read is marked RTNONE, so every reader falls back to its default.
  if (acedGetVar(HostFromUtf8(name), &value) != RTNORM) value.type = RTNONE;
  return value;
}

}  // namespace

short ShortVar(std::string_view name) {
  ResBuf value = Read(name);
  const short result = value.type == RTSHORT ? value.value.integer : 0;
  ReleaseValue(value);
  return result;
}

double RealVar(std::string_view name) {
  ResBuf value = Read(name);
  const double result = value.type == RTREAL ? value.value.real : 0.0;
  ReleaseValue(value);
  return result;
}

void PointVar(std::string_view name, double out[3]) {
  ResBuf value = Read(name);
  for (int i = 0; i < 3; ++i) out[i] = 0.0;
  if (value.type == RTPOINT || value.type == RT3DPOINT)
    for (int i = 0; i < (value.type == RTPOINT ? 2 : 3); ++i) out[i] = value.value.point[i];
  ReleaseValue(value);
}

HostString TextVar(std::string_view name) {
  ResBuf value = Read(name);
  // A null string reads as empty.
  HostString text = value.type == RTSTR && value.value.string ? value.value.string : HostString();
  ReleaseValue(value);
  return text;
}

void SetShortVar(std::string_view name, short value) {
  ResBuf item;
  item.type = RTSHORT;
  item.value.integer = value;
  acedSetVar(HostFromUtf8(name), &item);
}
