#include "vok/picking/selection_filter.h"

#include <cmath>

namespace {

// A group's value as LISP wrote it: one value after a dot, or the numbers of a
// list that may be a point.
struct GroupValue {
  const ResBuf* atom = nullptr;
  int numbers = 0;  // -1 when the list holds anything but numbers
  double point[3] = {0, 0, 0};
};

// The group with its value in the code's type; false when the value has none.
bool AddGroup(ChainBuilder& chain, short code, const GroupValue& v) {
  const short type = code == 0 ? static_cast<short>(RTDXF0) : code;
  const ResBuf* atom = v.atom;
  switch (ValueClassOf(type)) {
    case ValueClass::Point:
      if (atom || v.numbers < 2 || v.numbers > 3) return false;
      chain.AddPoint(v.point, type);
      return true;
    case ValueClass::Real:
      if (!IsNumberItem(atom)) return false;
      chain.Add(type)->value.real = NumberOf(atom);
      return true;
    case ValueClass::Short:
      if (!atom || atom->type != RTSHORT) return false;
      chain.Add(type)->value.integer = atom->value.integer;
      return true;
    case ValueClass::Long:
      if (!atom || (atom->type != RTSHORT && atom->type != RTLONG)) return false;
      chain.Add(type)->value.longInt = atom->type == RTSHORT ? atom->value.integer : atom->value.longInt;
      return true;
    case ValueClass::String:
      if (!atom || atom->type != RTSTR) return false;
      SetString(chain.Add(type), atom->value.string ? HostString(atom->value.string) : HostString());
      return true;
    case ValueClass::Name:
      if (!atom || atom->type != RTENAME) return false;
      chain.Add(type)->value.name = atom->value.name;
      return true;
    case ValueClass::None:
      return false;
  }
  return false;
}

// A list of two or three numbers reaches a native function as a point, so a group
// (code x y) comes as one point item whose first coordinate is the code.
bool ReadPointItem(ArgReader& in, short& code, GroupValue& value) {
  const ResBuf* item = in.Current();
  const double first = item->value.point[0];
  if (first != std::trunc(first) || first < -32768 || first > 32767) return false;
  code = static_cast<short>(first);
  value.numbers = item->type == RT3DPOINT ? 2 : 1;
  value.point[0] = item->value.point[1];
  value.point[1] = item->type == RT3DPOINT ? item->value.point[2] : 0;
  in.Skip();
  return true;
}

bool ReadListGroup(ArgReader& in, short& code, GroupValue& value) {
  if (!in.OpenList() || !in.StrictInt(code)) return false;
  if (in.Type(RTDOTE)) {
    if (in.AtListEnd()) return false;
    value.atom = in.Current();
    in.Skip();
  } else {
    for (const ResBuf* item = in.Current(); !in.AtListEnd(); item = in.Current()) {
      if (IsNumberItem(item) && value.numbers >= 0 && value.numbers < 3) value.point[value.numbers++] = NumberOf(item);
      else value.numbers = -1;
      if (!in.SkipElement()) return false;
    }
  }
  return in.CloseList();
}

}  // namespace

bool ReadSelectionFilter(ArgReader& in, SelectionFilter& filter) {
  if (!in.OpenList()) return false;
  ChainBuilder chain;
  bool first = true, hasLayer = false, selectsNothing = false;
  while (!in.AtListEnd()) {
    short code = 0;
    GroupValue value;
    if (!(IsPointItem(in.Current()) ? ReadPointItem(in, code, value) : ReadListGroup(in, code, value))) return false;
    if (first && (code < -4 || code > 1071)) return false;
    first = false;
    hasLayer = hasLayer || code == 8;
    selectsNothing = !AddGroup(chain, code, value) || selectsNothing;
  }
  if (first || !in.CloseList()) return false;
  acutRelRb(filter.chain.chain);
  filter.chain.chain = chain.Release();
  filter.hasLayer = hasLayer;
  filter.selectsNothing = selectsNothing;
  return true;
}

void AddTextGroup(ChainBuilder& chain, short code, HostStringView text) { SetString(chain.Add(code), text); }
