#include "platform/host/entities.h"
#include "platform/host/host_control.h"
#include "platform/host/selection.h"
#include "platform/host/transforms.h"
#include "platform/lisp/builtins.h"
#include "platform/lisp/chain_conversion.h"

// The host's services over the drawing seen from LISP: entities, selection sets,
// symbol tables and coordinate conversion. Input these functions cannot use is
// answered with nil, as the host's own calls answer it.
namespace lisp {

namespace {

std::vector<Ref> Items(const Ref& list) {
  std::vector<Ref> items;
  for (const Value* at = list.get(); at && at->kind == Kind::Cons; at = at->cdr.get()) items.push_back(at->car);
  return items;
}

bool IntegerOf(const Ref& v, int& out) {
  if (!v) return false;
  if (v->kind == Kind::Int) out = v->integer;
  else if (v->kind == Kind::Real && v->real == static_cast<int>(v->real)) out = static_cast<int>(v->real);
  else return false;
  return true;
}

bool PointOf(const Ref& v, double p[3]) {
  std::vector<Ref> items = Items(v);
  if (items.size() < 2 || items.size() > 3) return false;
  p[2] = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!IsNumber(items[i])) return false;
    p[i] = NumberOf(items[i]);
  }
  return true;
}

// One group (code . value) of a LISP data list as a chain item; false when the
// value does not suit the code.
bool AddGroup(ChainBuilder& chain, int code, const Ref& value) {
  ResBuf* item = chain.Add(static_cast<short>(code));
  switch (ValueClassOf(static_cast<short>(code))) {
    case ValueClass::String:
      if (!value || value->kind != Kind::String) return false;
      SetString(item, value->text);
      return true;
    case ValueClass::Real:
      if (!IsNumber(value)) return false;
      item->value.real = NumberOf(value);
      return true;
    case ValueClass::Short:
      if (!value || value->kind != Kind::Int || value->integer < -32768 || value->integer > 32767) return false;
      item->value.integer = static_cast<short>(value->integer);
      return true;
    case ValueClass::Long:
      if (!value || value->kind != Kind::Int) return false;
      item->value.longInt = value->integer;
      return true;
    case ValueClass::Point: return PointOf(value, item->value.point);
    case ValueClass::Name:
      if (!value || value->kind != Kind::Ename) return false;
      item->value.name = value->name;
      return true;
    case ValueClass::None: return false;
  }
  return false;
}

// A LISP data list ((code . value) ... (-3 ("APP" (1000 . x) ...))) as a flat chain.
bool DataChain(const Ref& list, ChainBuilder& chain) {
  for (const Ref& group : Items(list)) {
    int code = 0;
    if (!IsCons(group) || !IntegerOf(group->car, code)) return false;
    if (code == -3) {
      chain.Add(-3);
      for (const Ref& app : Items(group->cdr)) {
        std::vector<Ref> parts = Items(app);
        if (parts.empty() || !AddGroup(chain, 1001, parts[0])) return false;
        for (std::size_t i = 1; i < parts.size(); ++i) {
          int c = 0;
          if (!IsCons(parts[i]) || !IntegerOf(parts[i]->car, c) || c < 1000) return false;
          Ref v = IsCons(parts[i]->cdr) && ValueClassOf(static_cast<short>(c)) != ValueClass::Point ? nullptr
                                                                                                   : parts[i]->cdr;
          if (!AddGroup(chain, c, v)) return false;
        }
      }
      continue;
    }
    if (!AddGroup(chain, code, group->cdr)) return false;
  }
  return true;
}

// A chain the host answered, as the LISP value it stands for; the chain is released.
Ref Answer(ResBuf* chain) {
  OwnedChain owned(chain);
  return ChainToValue(owned.chain);
}

// The host's flat data list as LISP reads it, the extended data nested per application.
Ref LispDataList(ResBuf* flat) {
  OwnedChain owned(flat);
  if (!flat) return nullptr;
  ChainBuilder out;
  ResBuf* at = flat;
  for (; at && at->type != -3; at = at->next) out.Append(CopyItem(at));
  if (at) {
    out.OpenList();
    out.AddInt(-3);
    bool open = false;
    for (at = at->next; at; at = at->next) {
      if (at->type == 1001) {
        if (open) out.CloseList();
        out.OpenList();
        out.AddString(at->value.string ? at->value.string : HostString());
        open = true;
      } else {
        out.Append(CopyItem(at));
      }
    }
    if (open) out.CloseList();
    out.CloseList();
  }
  return Answer(out.Release());
}

Ref Name(const AdsName& name) { return MakeName(name, Kind::Ename); }

// A selection set a LISP value holds stays alive while the value does.
Ref Picks(const AdsName& set) {
  HostSSHeldByLisp(set);
  return MakeName(set, Kind::Picks);
}

Ref Point(const double p[3]) {
  ResBuf* item = acutNewRb(RT3DPOINT);
  for (int i = 0; i < 3; ++i) item->value.point[i] = p[i];
  return Answer(item);
}

bool NameArg(const Args& args, std::size_t i, AdsName& name, Kind kind = Kind::Ename) {
  if (!args.Has(i) || !args[i] || args[i]->kind != kind) return false;
  name = args[i]->name;
  return true;
}

const HostString* TextArg(const Args& args, std::size_t i) {
  return args.Has(i) && args[i] && args[i]->kind == Kind::String ? &args[i]->text : nullptr;
}

bool Flag(const Args& args, std::size_t i) { return args.Has(i) && args[i]; }

// A coordinate-system argument of trans: an integer code, an entity, or a direction.
bool SystemArg(const Ref& v, ResBuf& out) {
  if (v && v->kind == Kind::Int) {
    out.type = RTSHORT;
    out.value.integer = static_cast<short>(v->integer);
    return true;
  }
  if (v && v->kind == Kind::Ename) {
    out.type = RTENAME;
    out.value.name = v->name;
    return true;
  }
  out.type = RT3DPOINT;
  return PointOf(v, out.value.point);
}

Ref Entget(Environment&, std::span<const Ref> items) {
  Args args(items, 0, kAnyCount);
  AdsName e;
  if (!NameArg(args, 0, e)) return nullptr;
  ChainBuilder apps;
  for (const Ref& app : args.Has(1) ? Items(args[1]) : std::vector<Ref>{})
    if (app && app->kind == Kind::String) apps.AddString(app->text);
  return LispDataList(acdbEntGetX(e, apps.Head()));
}

// entmod and entmake answer their arguments as the host hands them back.
Ref Entmod(Environment&, std::span<const Ref> items) {
  Args args(items, 0, kAnyCount);
  ChainBuilder chain;
  if (!args.Has(0) || !DataChain(args[0], chain) || acdbEntMod(chain.Head()) != RTNORM) return nullptr;
  return Answer(ValuesToChain(items));
}

// Without data, entmake still ends a complex entity being built.
Ref Entmake(Environment&, std::span<const Ref> items) {
  Args args(items, 0, kAnyCount);
  bool given = args.Has(0) && args[0];
  ChainBuilder chain;
  if (!given || !DataChain(args[0], chain) || acdbEntMake(chain.Head()) != RTNORM) {
    if (!given) acdbEntMake(nullptr);
    return nullptr;
  }
  return Answer(ValuesToChain(items));
}

Ref Entlast(Environment&, std::span<const Ref>) {
  AdsName e;
  return acdbEntLast(e) == RTNORM ? Name(e) : nullptr;
}

Ref Entnext(Environment&, std::span<const Ref> items) {
  Args args(items, 0, kAnyCount);
  AdsName e, next;
  bool given = NameArg(args, 0, e);
  return acdbEntNext(given ? &e : nullptr, next) == RTNORM ? Name(next) : nullptr;
}

Ref Entdel(Environment&, std::span<const Ref> items) {
  Args args(items, 0, kAnyCount);
  AdsName e;
  return NameArg(args, 0, e) && acdbEntDel(e) == RTNORM ? Name(e) : nullptr;
}

Ref Handent(Environment&, std::span<const Ref> items) {
  Args args(items, 0, kAnyCount);
  const HostString* handle = TextArg(args, 0);
  AdsName e;
  return handle && acdbHandEnt(*handle, e) == RTNORM ? Name(e) : nullptr;
}

Ref Ssget(Environment&, std::span<const Ref> items) {
  Args args(items, 0, kAnyCount);
  const HostString* mode = TextArg(args, 0);
  std::size_t i = mode ? 1 : 0;
  double p[2][3];
  int points = 0;
  while (points < 2 && args.Has(i) && PointOf(args[i], p[points])) ++points, ++i;
  ChainBuilder filter;
  if (args.Has(i) && !DataChain(args[i], filter)) return nullptr;
  AdsName set;
  if (acedSSGet(mode ? *mode : HostString(), points > 0 ? p[0] : nullptr, points > 1 ? p[1] : nullptr,
                filter.Head(), set) != RTNORM)
    return nullptr;
  return Picks(set);
}

Ref Ssadd(Environment&, std::span<const Ref> items) {
  Args args(items, 0, kAnyCount);
  AdsName e, s, result;
  bool hasEntity = NameArg(args, 0, e);
  bool hasSet = NameArg(args, 1, s, Kind::Picks);
  if (acedSSAdd(hasEntity ? &e : nullptr, hasSet ? &s : nullptr, result) != RTNORM) return nullptr;
  return Picks(result);
}

Ref Ssdel(Environment&, std::span<const Ref> items) {
  Args args(items, 0, kAnyCount);
  AdsName e, s;
  if (!NameArg(args, 0, e) || !NameArg(args, 1, s, Kind::Picks) || acedSSDel(e, s) != RTNORM) return nullptr;
  return Picks(s);
}

Ref Sslength(Environment&, std::span<const Ref> items) {
  Args args(items, 0, kAnyCount);
  AdsName s;
  std::int32_t n = 0;
  return NameArg(args, 0, s, Kind::Picks) && acedSSLength(s, n) == RTNORM ? MakeInt(n) : nullptr;
}

Ref Ssname(Environment&, std::span<const Ref> items) {
  Args args(items, 0, kAnyCount);
  AdsName s, e;
  int index = 0;
  if (!NameArg(args, 0, s, Kind::Picks) || !args.Has(1) || !IntegerOf(args[1], index)) return nullptr;
  return acedSSName(s, index, e) == RTNORM ? Name(e) : nullptr;
}

Ref Tblsearch(Environment&, std::span<const Ref> items) {
  Args args(items, 0, kAnyCount);
  const HostString* table = TextArg(args, 0);
  const HostString* name = TextArg(args, 1);
  if (!table || !name) return nullptr;
  return Answer(acdbTblSearch(*table, *name, Flag(args, 2)));
}

Ref Tblnext(Environment&, std::span<const Ref> items) {
  Args args(items, 0, kAnyCount);
  const HostString* table = TextArg(args, 0);
  return table ? Answer(acdbTblNext(*table, Flag(args, 1))) : nullptr;
}

Ref Regapp(Environment&, std::span<const Ref> items) {
  Args args(items, 0, kAnyCount);
  const HostString* app = TextArg(args, 0);
  return app && acdbRegApp(*app) == RTNORM ? MakeString(*app) : nullptr;
}

Ref Trans(Environment&, std::span<const Ref> items) {
  Args args(items, 0, kAnyCount);
  double p[3], out[3];
  ResBuf from, to;
  if (!args.Has(2) || !PointOf(args[0], p) || !SystemArg(args[1], from) || !SystemArg(args[2], to)) return nullptr;
  return acedTrans(p, &from, &to, Flag(args, 3) ? 1 : 0, out) == RTNORM ? Point(out) : nullptr;
}

const Builtin kBuiltins[] = {
    {"ENTGET", Entget},       {"ENTMOD", Entmod},   {"ENTMAKE", Entmake}, {"ENTLAST", Entlast},
    {"ENTNEXT", Entnext},     {"ENTDEL", Entdel},   {"HANDENT", Handent}, {"SSGET", Ssget},
    {"SSADD", Ssadd},         {"SSDEL", Ssdel},     {"SSLENGTH", Sslength}, {"SSNAME", Ssname},
    {"TBLSEARCH", Tblsearch}, {"TBLNEXT", Tblnext}, {"REGAPP", Regapp},   {"TRANS", Trans},
};

}  // namespace

std::span<const Builtin> DrawingBuiltins() { return kBuiltins; }

}  // namespace lisp
