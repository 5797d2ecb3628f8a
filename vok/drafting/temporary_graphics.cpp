// line1 and eragrp: the lines the product draws for a moment, and the temporary
// graphics it erases between marker blocks and on temporary layers.
#include <algorithm>
#include <array>
#include <vector>

#include "common/result_buffers.h"
#include "platform/host/commands/commands.h"
#include "platform/host/database/entities.h"
#include "platform/host/database/selection.h"
#include "vok/drafting/lisp_functions.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/layer_codes.h"
#include "vok/spine/selection_members.h"

namespace {

// Erases, in drawing order, everything but viewports between the last two
// "_PSTN" markers, both included; with one marker, from the drawing's first
// entity up to it.
void EraseBetweenMarkers() {
  ResBuf* filter = acutBuildList({{2, HostFromUtf8("_PSTN")}});
  AdsName set;
  const bool selected = acedSSGet(HostFromUtf8("X"), nullptr, nullptr, filter, set) == RTNORM;
  acutRelRb(filter);
  if (!selected) return;
  const std::vector<AdsName> markers = SelectionMembers(set);
  acedSSFree(set);
  std::vector<AdsName> drawing;   // every entity, in drawing order
  std::vector<std::size_t> found;  // where the markers stand in it
  AdsName entity;
  for (int status = acdbEntNext(nullptr, entity); status == RTNORM; status = acdbEntNext(&entity, entity)) {
    if (std::find(markers.begin(), markers.end(), entity) != markers.end()) found.push_back(drawing.size());
    drawing.push_back(entity);
  }
  if (found.empty()) return;
  for (std::size_t i = found.size() >= 2 ? found[found.size() - 2] : 0; i <= found.back(); ++i)
    if (EntityType(drawing[i]) != HostFromUtf8("VIEWPORT")) acdbEntDel(drawing[i]);
}

}  // namespace

int line1(const ResBuf* args) {
  ArgReader in(args);
  std::array<double, 3> p1, p2;
  if (!in.Point(p1.data()) || !in.Point(p2.data())) return acedRetNil();
  acedCommand({{RTSTR, HostFromUtf8(".line")}, {RT3DPOINT, p1}, {RT3DPOINT, p2}, {RTSTR, HostString()}});
  return acedRetNil();
}

int eragrp(const ResBuf*) {
  EraseBetweenMarkers();
  ResBuf* filter = acutBuildList({{8, ExpandLayerCodes(HostFromUtf8("/临时*"), nullptr, 0)}});
  AdsName set;
  const bool found = acedSSGet(HostFromUtf8("X"), nullptr, nullptr, filter, set) == RTNORM;
  acutRelRb(filter);
  if (found) {
    std::int32_t length = 0;
    if (acedSSLength(set, length) == RTNORM && length > 0)
      acedCommand({{RTSTR, HostFromUtf8(".highlight")}, {RTSHORT, 0}, {RTSTR, HostFromUtf8(".erase")}, {RTPICKS, set},
                   {RTSTR, HostString()}, {RTSTR, HostFromUtf8(".highlight")}, {RTSHORT, 1}});
    acedSSFree(set);
  }
  return acedRetNil();
}
