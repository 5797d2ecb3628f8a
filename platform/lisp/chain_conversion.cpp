/*
 * Converts between Lisp values and the host's ResBuf chains in both directions. Outbound, Append
 * writes an atom as one item, a proper list of two or three numbers as a point, and any other list
 * as an RTLB…RTLE group, with RTDOTE before a dotted tail. Inbound, ChainValues keeps a stack of
 * OpenList frames, one per unclosed RTLB, and turns each item into a value with ItemValue; DXF
 * groups become (code . value) pairs. ChainToValue and AnswerToValue then return a single value or
 * wrap several in a list.
 */
#include "platform/lisp/chain_conversion.h"

#include "platform/lisp/errors.h"
#include "platform/lisp/lisp.h"
#include "platform/lisp/printer.h"

namespace lisp {

namespace {

bool IsPoint(const Ref& list, std::size_t& count) {
  count = 0;
  const Value* at = list.get();
  // Counting stops at 4, so a long list exits early. (1 2) is 2D and (1 2 3) is 3D; (1 2 3 4), nil
  // or a dotted list is not a point.
  for (; at && at->kind == Kind::Cons && count < 4; at = at->cdr.get(), ++count)
    if (!IsNumber(at->car)) return false;
  return at == nullptr && (count == 2 || count == 3);
}

void Append(ChainBuilder& chain, const Ref& value, int& depth) {
  if (!value) {
    chain.Add(RTNIL);
    return;
  }
  switch (value->kind) {
    case Kind::Int:
      // Values that fit a short go out as RTSHORT, others as RTLONG. For example, 40000 becomes
      // RTLONG.
      if (value->integer >= -32768 && value->integer <= 32767)
        chain.AddInt(static_cast<short>(value->integer));
      else
        chain.AddLong(value->integer);
      return;
    case Kind::Real: chain.AddReal(value->real); return;
    case Kind::String: chain.AddString(value->text); return;
    case Kind::Symbol:
      // nil was handled above as RTNIL. Symbols other than T go out as strings of their names.
      if (value == True())
        chain.Add(RTT);
      else
        chain.AddString(value->text);
      return;
    case Kind::Ename: chain.AddName(value->name, RTENAME); return;
    case Kind::Picks: chain.AddName(value->name, RTPICKS); return;
    case Kind::Subr:
    case Kind::Usubr:
    // Functions have no chain form, so they raise an error.
    case Kind::External: throw Error(Ascii("bad argument type: ") + Print(value));
    case Kind::Cons: break;
  }
  std::size_t count = 0;
  if (IsPoint(value, count)) {
    double p[3] = {0, 0, 0};
    std::size_t i = 0;
    // IsPoint has proved there are at most three numbers, so p cannot overflow.
    for (const Value* at = value.get(); at; at = at->cdr.get()) p[i++] = NumberOf(at->car);
    chain.AddPoint(p, count == 2 ? RTPOINT : RT3DPOINT);
    return;
  }
  NestingGuard guard(depth);
  chain.OpenList();
  // A proper list ends on a null cdr. A non-cons cdr is written after RTDOTE as the tail.
  for (const Value* cell = value.get();; cell = cell->cdr.get()) {
    Append(chain, cell->car, depth);
    if (!cell->cdr) break;
    if (cell->cdr->kind != Kind::Cons) {
      chain.Add(RTDOTE);
      Append(chain, cell->cdr, depth);
      break;
    }
  }
  chain.CloseList();
}

// Built from the end: answers of many points make no vector per point.
Ref Point(const double* p, int count) {
  Ref list;
  // Consing from the last coordinate to the first yields x, y, z in order.
  for (int i = count; i-- > 0;) list = Cons(MakeReal(p[i]), std::move(list));
  return list;
}

Ref ItemValue(const ResBuf& item, bool* noValue) {
  switch (item.type) {
    case RTSHORT: return MakeInt(item.value.integer);
    case RTLONG: return MakeInt(item.value.longInt);
    case RTREAL:
    case RTANG:
    case RTORINT: return MakeReal(item.value.real);
    // A null string becomes an empty string.
    case RTSTR: return MakeString(item.value.string ? HostString(item.value.string) : HostString());
    case RTENAME: return MakeName(item.value.name, Kind::Ename);
    case RTPICKS: return MakeName(item.value.name, Kind::Picks);
    case RTPOINT: return Point(item.value.point, 2);
    case RT3DPOINT: return Point(item.value.point, 3);
    case RTT: return True();
    case RTVOID:
      if (noValue) *noValue = true;
      return nullptr;
    default: break;
  }
  // Other codes from RTNONE up give nil. Codes below RTNONE are DXF group codes, except RTDXF0,
  // which stands for group 0.
  if (item.type >= RTNONE && item.type != RTDXF0) return nullptr;
  // A DXF group of an entity's data list.
  Ref code = MakeInt(item.type == RTDXF0 ? 0 : item.type);
  switch (item.type == RTDXF0 ? ValueClass::String : ValueClassOf(item.type)) {
    case ValueClass::Real: return Cons(code, MakeReal(item.value.real));
    // For example, group 10 with a point becomes (10 x y z).
    case ValueClass::Point: return Cons(code, Point(item.value.point, 3));
    case ValueClass::Short: return Cons(code, MakeInt(item.value.integer));
    case ValueClass::Long: return Cons(code, MakeInt(item.value.longInt));
    case ValueClass::String:
      return Cons(code, MakeString(item.value.string ? HostString(item.value.string) : HostString()));
    case ValueClass::Name: return Cons(code, MakeName(item.value.name, Kind::Ename));
    case ValueClass::None: break;
  }
  // A group with no value class becomes (code).
  return Cons(code, nullptr);
}

// A list being read from a chain.
struct OpenList {
  std::vector<Ref> items;
  Ref tail;
  bool dotted = false;   // RTDOTE seen: the next value is the tail
  bool hasTail = false;

  void Add(Ref value) {
    // After the tail is set, further values in this list are dropped.
    if (dotted && !hasTail) {
      tail = std::move(value);
      hasTail = true;
    } else if (!dotted) {
      items.push_back(std::move(value));
    }
  }
  Ref Close() { return ListOf(items, std::move(tail)); }
};

}  // namespace

void AppendValue(ChainBuilder& chain, const Ref& value) {
  int depth = 0;
  Append(chain, value, depth);
}

ResBuf* ValuesToChain(std::span<const Ref> values) {
  ChainBuilder chain;
  for (const Ref& value : values) AppendValue(chain, value);
  return chain.Release();
}

std::vector<Ref> ChainValues(const ResBuf* chain, bool* noValue) {
  // Frame 0 gathers the top-level values and is never closed.
  std::vector<OpenList> open(1);
  for (const ResBuf* item = chain; item; item = item->next) {
    switch (item->type) {
      case RTLB: open.emplace_back(); break;
      case RTLE:
        // An RTLE with no open list is ignored.
        if (open.size() > 1) {
          Ref list = open.back().Close();
          open.pop_back();
          open.back().Add(std::move(list));
        }
        break;
      case RTDOTE:
        // RTDOTE counts only inside a list that already has items.
        if (open.size() > 1 && !open.back().items.empty()) open.back().dotted = true;
        break;
      default: open.back().Add(ItemValue(*item, noValue)); break;
    }
  }
  // Lists still open when the chain ends are closed in order.
  while (open.size() > 1) {
    Ref list = open.back().Close();
    open.pop_back();
    open.back().Add(std::move(list));
  }
  return std::move(open.front().items);
}

Ref ChainToValue(const ResBuf* chain) {
  std::vector<Ref> values = ChainValues(chain);
  // A single value is returned as it is. Zero or several values are wrapped by ListOf.
  if (values.size() == 1) return values.front();
  return ListOf(values);
}

Ref AnswerToValue(const ResBuf* chain, bool list, bool* noValue) {
  if (!chain) return nullptr;
  // noValue is passed on only when a single value is wanted.
  std::vector<Ref> values = ChainValues(chain, list ? nullptr : noValue);
  if (!list) return values.empty() ? nullptr : values.front();
  // A chain that is one RTLB group returns that list unwrapped. A single RTSHORT 1 still returns
  // (1).
  if (values.size() == 1 && chain->type == RTLB) return values.front();
  return ListOf(values);
}

}  // namespace lisp
