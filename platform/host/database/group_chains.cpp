#include <cmath>
#include <cstdio>

#include "platform/host/database/drawings.h"
#include "platform/host/database/group_chains.h"

namespace db {
namespace {

// The host keeps extended data of one entity within 16 KB.
constexpr std::size_t kMaxExtendedData = 16383;

void FillItem(const Database& db, ResBuf& item, const Value& value) {
  switch (ValueClassOf(item.type)) {
    case ValueClass::String: {
      std::string text;
      if (const auto* s = std::get_if<std::string>(&value)) text = *s;
      else if (const auto* h = std::get_if<Handle>(&value)) text = HandleText(h->value);
      SetString(&item, HostFromUtf8(text));
      return;
    }
    case ValueClass::Name:
      if (const auto* h = std::get_if<Handle>(&value)) {
        item.value.name.id[0] = db.serial;
        item.value.name.id[1] = static_cast<std::int64_t>(h->value);
      }
      return;
    case ValueClass::Point:
      if (const auto* p = std::get_if<Point3>(&value)) {
        item.value.point[0] = p->x;
        item.value.point[1] = p->y;
        item.value.point[2] = p->z;
      }
      return;
    case ValueClass::Real:
      if (const auto* r = std::get_if<double>(&value)) item.value.real = *r;
      else if (const auto* n = std::get_if<std::int32_t>(&value)) item.value.real = *n;
      return;
    case ValueClass::Short:
      if (const auto* n = std::get_if<std::int32_t>(&value)) item.value.integer = static_cast<short>(*n);
      return;
    case ValueClass::Long:
      if (const auto* n = std::get_if<std::int32_t>(&value)) item.value.longInt = *n;
      return;
    case ValueClass::None:
      return;
  }
}

bool ValueOfItem(const ResBuf& item, int code, Value& out) {
  ValueClass held = ValueClassOf(item.type == RTDXF0 ? 0 : item.type);
  switch (KindOf(code)) {
    case Kind::Text:
      if (held != ValueClass::String) return false;
      out = HostToUtf8(item.value.string ? HostStringView(item.value.string) : HostStringView());
      return true;
    case Kind::Real:
      if (held == ValueClass::Real) out = item.value.real;
      else if (held == ValueClass::Short) out = static_cast<double>(item.value.integer);
      else if (held == ValueClass::Long) out = static_cast<double>(item.value.longInt);
      else return false;
      return true;
    case Kind::Int16:
    case Kind::Int32:
      if (held == ValueClass::Short) out = std::int32_t{item.value.integer};
      else if (held == ValueClass::Long && KindOf(code) == Kind::Int32) out = item.value.longInt;
      else return false;
      return true;
    case Kind::Point:
      if (held != ValueClass::Point) return false;
      out = Point3{item.value.point[0], item.value.point[1], item.value.point[2]};
      return true;
    case Kind::Handle:
      if (held == ValueClass::Name) {
        out = Handle{static_cast<std::uint64_t>(item.value.name.id[1])};
        return true;
      }
      if (held == ValueClass::String) {
        std::uint64_t h = 0;
        if (!item.value.string || !ParseHandle(HostToUtf8(item.value.string), h)) return false;
        out = Handle{h};
        return true;
      }
      return false;
  }
  return false;
}

std::size_t SizeOf(const Group& g) {
  if (const auto* s = std::get_if<std::string>(&g.value)) return s->size() + 2;
  if (std::holds_alternative<Point3>(g.value)) return 24;
  if (std::holds_alternative<double>(g.value) || std::holds_alternative<Handle>(g.value)) return 8;
  return 4;
}

}  // namespace

ResBuf* ChainFromGroups(const Database& db, const GroupList& groups, ResBuf** tail) {
  ResBuf* head = nullptr;
  ResBuf* last = nullptr;
  for (const Group& g : groups) {
    ResBuf* item = acutNewRb(static_cast<short>(g.code));
    FillItem(db, *item, g.value);
    (last ? last->next : head) = item;
    last = item;
  }
  if (tail) *tail = last;
  return head;
}

bool GroupsFromChain(const ResBuf* chain, GroupList& groups, GroupList& xdata, AdsName* name,
                     bool* hasXdata) {
  bool inXdata = false;
  for (const ResBuf* item = chain; item; item = item->next) {
    int code = item->type == RTDXF0 ? 0 : item->type;
    if (code >= RTNONE) return false;
    if (code == -1) {
      if (name) *name = item->value.name;
      continue;
    }
    if (code == -3) {
      inXdata = true;
      if (hasXdata) *hasXdata = true;
      continue;
    }
    if (code < 0) continue;  // other negative groups are the host's own
    if (inXdata != (code >= 1000)) return false;
    Value value;
    if (!ValueOfItem(*item, code, value)) return false;
    (inXdata ? xdata : groups).push_back({code, std::move(value)});
  }
  return true;
}

namespace {

void ScaleAngles(GroupList& groups, const std::string& type, double factor) {
  if (type == "MTEXT") return;
  for (Group& g : groups)
    if (g.code >= 50 && g.code <= 58)
      if (auto* angle = std::get_if<double>(&g.value)) *angle *= factor;
}

}  // namespace

void AnglesToRadians(GroupList& groups, const std::string& type) { ScaleAngles(groups, type, M_PI / 180); }
void AnglesToDegrees(GroupList& groups, const std::string& type) { ScaleAngles(groups, type, 180 / M_PI); }

bool ExtendedDataValid(Database& db, const GroupList& xdata) {
  std::size_t size = 0;
  int depth = 0;
  bool inApplication = false;
  for (const Group& g : xdata) {
    size += SizeOf(g);
    if (g.code == 1001) {
      if (depth != 0) return false;
      const auto* app = std::get_if<std::string>(&g.value);
      if (!app || !FindTableRecord(db, "APPID", *app)) return false;
      inApplication = true;
      continue;
    }
    if (!inApplication) return false;
    if (g.code == 1002) {
      const auto* brace = std::get_if<std::string>(&g.value);
      if (!brace || (*brace != "{" && *brace != "}")) return false;
      depth += *brace == "{" ? 1 : -1;
      if (depth < 0) return false;
    }
    if (g.code == 1070) {
      const auto* n = std::get_if<std::int32_t>(&g.value);
      if (!n || *n < -32768 || *n > 32767) return false;
    }
  }
  return depth == 0 && size <= kMaxExtendedData;
}

}  // namespace db
