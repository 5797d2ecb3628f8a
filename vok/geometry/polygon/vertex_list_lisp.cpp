/*
 * Moves vertex lists between LISP result-buffer chains and PolyLoop. ListToLoop classifies the
 * items at the reader with Classify and hands them to ReadVertexItems to build the loop. Only
 * afterwards does it advance the caller's reader, and only over the items that call used.
 * LoopToList writes the items that WriteVertexItems yields into a chain.
 */
#include "vok/geometry/polygon/vertex_list_lisp.h"

#include <algorithm>
#include <vector>

#include "platform/host/lisp_bridge/lisp_bridge.h"
#include "platform/host/output.h"
#include "vok/geometry/point_args.h"

namespace {

// Maps one buffer to a point or a number by its type code, with integers widened to double; any
// other code gives a value-initialised item.
VertexItem Classify(const ResBuf* item) {
  const short type = item->type;
  const auto& v = item->value;
  if (type == RTPOINT || type == RT3DPOINT || (type >= 1010 && type <= 1013)) {
    return {VertexItem::Kind::Point, {v.point[0], v.point[1], v.point[2]}, 0};
  }
  if (type == RTREAL || (type >= 1040 && type <= 1042)) return {VertexItem::Kind::Number, {}, v.real};
  if (type == RTSHORT || type == 1070) return {VertexItem::Kind::Number, {}, static_cast<double>(v.integer)};
  if (type == RTLONG) return {VertexItem::Kind::Number, {}, static_cast<double>(v.longInt)};
  return {};
}

}  // namespace

int ListToLoop(ArgReader& in, bool close, PolyLoop& loop, std::vector<VertexItem>* read) {
  const bool wrapped = in.OpenList();
  // An item of code 1001 stops the list just as the list's end does.
  const auto inList = [](const ArgReader& at) { return !at.AtListEnd() && at.Current()->type != 1001; };
  // Sized first, so that a list of a few points costs one allocation for its items
  // and one for its vertices: vr_bpoly reads tens of thousands of such lists.
  std::size_t length = 0;
  // Counting and classifying walk copies of the reader, so the caller's reader stays put until the
  // items used are known.
  for (ArgReader at = in; inList(at); at.Skip()) ++length;
  std::vector<VertexItem> items;
  items.reserve(length);
  for (ArgReader at = in; inList(at); at.Skip()) {
    items.push_back(Classify(at.Current()));
    // Classification stops at the first item that is neither point nor number, and that item is
    // kept as the last one.
    if (items.back().kind == VertexItem::Kind::Other) break;
  }
  const auto points = std::count_if(items.begin(), items.end(),
                                    [](const VertexItem& item) { return item.kind == VertexItem::Kind::Point; });
  // One spare slot is reserved when closing is asked for.
  loop.vertices.reserve(static_cast<std::size_t>(points) + (close ? 1 : 0));
  std::size_t used = 0;
  const VertexListStatus status = ReadVertexItems(items, close, loop, used);
  // A malformed list leaves the reader where OpenList put it.
  if (status == VertexListStatus::Malformed) return RTERROR;
  if (read) read->assign(items.begin(), items.begin() + static_cast<std::ptrdiff_t>(used));
  // The reader advances by exactly the items used and leaves the others in place.
  for (; used > 0; --used) in.Skip();
  if (wrapped && !in.CloseList()) return RTERROR;
  // A list that cannot be closed is still consumed, and read still filled, before RTNONE is
  // answered.
  if (status == VertexListStatus::TooShort) return RTNONE;
  return RTNORM;
}

void LoopToList(const PolyLoop& loop, ChainBuilder& chain) {
  // Points go out through AddPoint; every other item is written as a real.
  for (const VertexItem& item : WriteVertexItems(loop)) {
    if (item.kind == VertexItem::Kind::Point) {
      AddPoint(chain, item.point);
    } else {
      chain.AddReal(item.number);
    }
  }
}

int OutOfMemory() {
  acutPrintf(HostFromUtf8("Out of Memory!"));
  return acedRetNil();
}
