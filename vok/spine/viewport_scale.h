#pragma once

// Header only: each generation's plug-in compiles it against its own host.
#include "common/result_buffers.h"
#include "platform/host/database/entities.h"
#include "platform/host/database/selection.h"

// The product keeps 100 times a layout viewport's drawing scale in the z of its
// centre. Answers that z for the first "VIEWPORT" entity whose number (group 69)
// is the given one, and when a layout is given whose layout (group 410) is that
// one too; 0 when there is none.
inline double ViewportScaleRecord(int number, const HostString* layout) {
  const HostString type = HostFromUtf8("VIEWPORT");
  OwnedChain filter(layout ? acutBuildList({{0, type}, {69, number}, {410, *layout}})
                           : acutBuildList({{0, type}, {69, number}}));
  AdsName set;
  if (acedSSGet(HostFromUtf8("X"), nullptr, nullptr, filter.chain, set) != RTNORM) return 0;
  double z = 0;
  AdsName first;
  if (acedSSName(set, 0, first) == RTNORM) {
    OwnedChain data(acdbEntGet(first));
    if (const ResBuf* centre = FindItem(data.chain, 10)) z = centre->value.point[2];
  }
  acedSSFree(set);
  return z;
}
