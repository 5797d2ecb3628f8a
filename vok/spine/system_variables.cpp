/*
 * Wraps acedGetVar and acedSetVar for variables named in UTF-8. Read turns a failed get into an
 * RTNONE item, so each reader only checks the type. The plain getters fall back to zero values,
 * either through the Read...Var functions or through their own type check.
 */
#include "vok/spine/system_variables.h"

#include "common/result_buffers.h"
#include "platform/host/views/sysvars.h"

namespace {

// The value as acedGetVar gives it; RTNONE when it gives none.
ResBuf Read(std::string_view name) {
  ResBuf value;
  if (acedGetVar(HostFromUtf8(name), &value) != RTNORM) value.type = RTNONE;
  return value;
}

}  // namespace

short ShortVar(std::string_view name) {
  short value = 0;
  ReadShortVar(name, value);
  return value;
}

double RealVar(std::string_view name) {
  ResBuf value = Read(name);
  // Only a real counts here, so a short variable reads 0.0, unlike with ReadNumberVar.
  const double result = value.type == RTREAL ? value.value.real : 0.0;
  ReleaseValue(value);
  return result;
}

void PointVar(std::string_view name, double out[3]) {
  if (!ReadPointVar(name, out))
    for (int i = 0; i < 3; ++i) out[i] = 0.0;
}

HostString TextVar(std::string_view name) {
  ResBuf value = Read(name);
  // A null string pointer reads as empty text; the text is copied out before the item is released.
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

void SetPointVar2d(std::string_view name, const double point[3]) {
  ResBuf item;
  item.type = RTPOINT;
  item.value.point[0] = point[0];
  item.value.point[1] = point[1];
  // z is set to 0 whatever point[2] holds.
  item.value.point[2] = 0;
  acedSetVar(HostFromUtf8(name), &item);
}

bool ReadNumberVar(std::string_view name, double& value) {
  ResBuf item = Read(name);
  switch (item.type) {
    case RTREAL: value = item.value.real; return true;
    // Shorts and longs are widened to double.
    case RTSHORT: value = item.value.integer; return true;
    case RTLONG: value = item.value.longInt; return true;
    default: ReleaseValue(item); return false;
  }
}

bool ReadShortVar(std::string_view name, short& value) {
  ResBuf item = Read(name);
  const bool found = item.type == RTSHORT;
  if (found) value = item.value.integer;
  ReleaseValue(item);
  return found;
}

bool ReadPointVar(std::string_view name, double point[3]) {
  ResBuf item = Read(name);
  const bool found = IsPointItem(&item);
  if (found)
    for (int i = 0; i < 3; ++i) point[i] = item.type == RTPOINT && i == 2 ? 0.0 : item.value.point[i];
  ReleaseValue(item);
  return found;
}
