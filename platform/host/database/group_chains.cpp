/*
 * Converts between the drawing's group lists and the host's result-buffer chains in both
 * directions, and checks values on the way. ChainFromGroups builds one item per group and fills it
 * through FillItem, by the value class of the item's type. GroupsFromChain reads a flat chain back
 * through GroupOfItem: it sends groups after a -3 item to the extended-data list and fails on a
 * value that does not suit its code. HandedBackAsItWas, the angle scalers and ExtendedDataValid
 * apply the host's rules for texts, angle units and extended data.
 */
#include <cmath>
#include <cstdio>
#include <optional>

#include "platform/host/database/drawings.h"
#include "platform/host/database/group_chains.h"

namespace db {
namespace {

// The host keeps extended data of one entity within 16 KB.
constexpr std::size_t kMaxExtendedData = 16383;

// The group code (the item's type) decides what is written, not what the group holds. A string
// item takes the text or, failing that, the handle's text, and a real item also takes an integer.
// A value of another kind leaves the item's value as acutNewRb made it.
void FillItem(const Database& db, ResBuf& item, const Group& group) {
  switch (ValueClassOf(item.type)) {
    case ValueClass::String: {
      std::string text;
      if (const auto s = group.AsText()) text = *s;
      else if (const auto h = group.AsHandle()) text = HandleText(h->value);
      SetString(&item, HostFromUtf8(text));
      return;
    }
    case ValueClass::Name:
      if (const auto h = group.AsHandle()) {
        // The name pairs the drawing's serial with the entity's handle.
        item.value.name.id[0] = db.serial;
        item.value.name.id[1] = static_cast<std::int64_t>(h->value);
      }
      return;
    case ValueClass::Point:
      if (const auto p = group.AsPoint()) {
        item.value.point[0] = p->x;
        item.value.point[1] = p->y;
        item.value.point[2] = p->z;
      }
      return;
    case ValueClass::Real:
      if (const auto r = group.AsReal()) item.value.real = *r;
      else if (const auto n = group.AsInteger()) item.value.real = *n;
      return;
    case ValueClass::Short:
      if (const auto n = group.AsInteger()) item.value.integer = static_cast<short>(*n);
      return;
    case ValueClass::Long:
      if (const auto n = group.AsInteger()) item.value.longInt = *n;
      return;
    case ValueClass::None:
      return;
  }
}

// The group of the given code that the item's value makes, nothing when its
// type does not suit the code.
std::optional<Group> GroupOfItem(const ResBuf& item, int code) {
  // A chain carries group 0 as RTDXF0, so that type is classed as code 0.
  ValueClass held = ValueClassOf(item.type == RTDXF0 ? 0 : item.type);
  switch (KindOf(code)) {
    case Kind::Text:
      if (held != ValueClass::String) return std::nullopt;
      // A null string becomes an empty text.
      return Group(code, HostToUtf8(item.value.string ? HostStringView(item.value.string) : HostStringView()));
    case Kind::Real:
      if (held == ValueClass::Real) return Group(code, item.value.real);
      if (held == ValueClass::Short) return Group(code, static_cast<double>(item.value.integer));
      if (held == ValueClass::Long) return Group(code, static_cast<double>(item.value.longInt));
      return std::nullopt;
    case Kind::Int16:
    case Kind::Int32:
      // A 16-bit code takes only a short item, while a 32-bit code also takes a long one; a long
      // 70000 given for a 16-bit code is refused.
      if (held == ValueClass::Short) return Group(code, std::int32_t{item.value.integer});
      if (held == ValueClass::Long && KindOf(code) == Kind::Int32) return Group(code, std::int32_t{item.value.longInt});
      return std::nullopt;
    case Kind::Point:
      if (held != ValueClass::Point) return std::nullopt;
      return Group(code, Point3{item.value.point[0], item.value.point[1], item.value.point[2]});
    case Kind::Handle:
      // Only the handle half of the name is read; its serial half is not compared with this
      // drawing's.
      if (held == ValueClass::Name) return Group(code, Handle{static_cast<std::uint64_t>(item.value.name.id[1])});
      if (held == ValueClass::String) {
        std::uint64_t h = 0;
        if (!item.value.string || !ParseHandle(HostToUtf8(item.value.string), h)) return std::nullopt;
        return Group(code, Handle{h});
      }
      return std::nullopt;
  }
  return std::nullopt;
}

// Bytes counted against kMaxExtendedData: a text's length plus 2, so "ABC" counts 5.
std::size_t SizeOf(const Group& g) {
  switch (g.holds()) {
    case Holds::Text:
      return g.AsText()->size() + 2;
    case Holds::Point:
      return 24;
    case Holds::Real:
    case Holds::Handle:
      return 8;
    case Holds::Integer:
      return 4;
  }
  return 4;
}

}  // namespace

// The chain follows the list's order, and each item's type is the group's code. An empty list
// gives a null head and a null *tail. The caller owns the chain.
ResBuf* ChainFromGroups(const Database& db, const GroupList& groups, ResBuf** tail) {
  ResBuf* head = nullptr;
  ResBuf* last = nullptr;
  for (const Group& g : groups) {
    ResBuf* item = acutNewRb(static_cast<short>(g.code));
    FillItem(db, *item, g);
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
    // Types at or above RTNONE are result types, not group codes.
    if (code >= RTNONE) return false;
    if (code == -1) {
      if (name) *name = item->value.name;
      continue;
    }
    // Every item after -3 must have a code of 1000 or more.
    if (code == -3) {
      inXdata = true;
      if (hasXdata) *hasXdata = true;
      continue;
    }
    if (code < 0) continue;  // other negative groups are the host's own
    // Extended-data codes (1000 and up) are allowed only after -3, and only they are allowed
    // there; a 1000 before -3 fails. Groups read before a failure stay in the lists.
    if (inXdata != (code >= 1000)) return false;
    std::optional<Group> group = GroupOfItem(*item, code);
    if (!group) return false;
    (inXdata ? xdata : groups).push_back(std::move(*group));
  }
  return true;
}

bool HandedBackAsItWas(const Group& stored, const Group& given) {
  if (stored == given) return true;
  const auto text = stored.AsText(), back = given.AsText();
  if (stored.code != given.code || !text || !back) return false;
  const HostString handed = HostFromUtf8(*text);
  // The stored text, in host text and cut at its first NUL (find gives npos when there is none,
  // which keeps the whole text), must equal the given text in host text.
  return HostStringView(handed).substr(0, handed.find(ACHAR{})) == HostFromUtf8(*back);
}

namespace {

void ScaleAngles(GroupList& groups, const std::string& type, double factor) {
  if (type == "MTEXT") return;
  for (Group& g : groups)
    if (g.code >= 50 && g.code <= 58)
      if (const auto angle = g.AsReal()) g = Group(g.code, *angle * factor);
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
      const auto app = g.AsText();
      if (!app || !FindTableRecord(db, "APPID", *app)) return false;
      inApplication = true;
      continue;
    }
    // Any group before the first 1001 fails.
    if (!inApplication) return false;
    if (g.code == 1002) {
      const auto brace = g.AsText();
      if (!brace || (*brace != "{" && *brace != "}")) return false;
      depth += *brace == "{" ? 1 : -1;
      // A "}" with no open "{" makes depth negative and fails.
      if (depth < 0) return false;
    }
    if (g.code == 1070) {
      const auto n = g.AsInteger();
      if (!n || *n < -32768 || *n > 32767) return false;
    }
  }
  // The 1001 names count towards the size too: 1001 "APP" (5) plus 1000 "x" (3) makes 8.
  return depth == 0 && size <= kMaxExtendedData;
}

}  // namespace db
