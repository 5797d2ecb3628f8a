#include "platform/host/database/entities.h"
#include "platform/host/database/selection.h"
#include "platform/host/database/transforms.h"
#include "platform/host/host_control.h"
#include "platform/lisp/builtins.h"
#include "platform/lisp/chain_conversion.h"
#include "platform/lisp/errors.h"

// The host's services over the drawing seen from LISP: entities, selection sets,
// symbol tables and coordinate conversion. An argument of the wrong type or count
// is the host's LISP error, so a program's error handler can be tried; a value of
// the right type that names nothing is answered with nil.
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

// An entity name (or with kind Picks a selection set); anything else is the
// host's bad argument type.
AdsName NameArg(const Args& args, std::size_t i, Kind kind = Kind::Ename) {
  if (!args[i] || args[i]->kind != kind) BadArgumentType(kind == Kind::Picks ? "lselsetp" : "lentityp", args[i]);
  return args[i]->name;
}

// An optional name argument: false when it is absent or nil.
bool OptionalNameArg(const Args& args, std::size_t i, AdsName& name, Kind kind = Kind::Ename) {
  if (!args.Has(i) || !args[i]) return false;
  name = NameArg(args, i, kind);
  return true;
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
  Args args(items, 1, 2);
  AdsName e = NameArg(args, 0);
  ChainBuilder apps;
  for (const Ref& app : args.Has(1) ? Items(args.List(1)) : std::vector<Ref>{})
    if (app && app->kind == Kind::String) apps.AddString(app->text);
  return LispDataList(acdbEntGetX(e, apps.Head()));
}

// entmod and entmake answer their arguments as the host hands them back.
Ref Entmod(Environment&, std::span<const Ref> items) {
  Args args(items, 1, 1);
  ChainBuilder chain;
  if (!DataChain(args.List(0), chain) || acdbEntMod(chain.Head()) != RTNORM) return nullptr;
  return Answer(ValuesToChain(items));
}

// Without data, entmake still ends a complex entity being built.
Ref Entmake(Environment&, std::span<const Ref> items) {
  Args args(items, 0, 1);
  bool given = args.Has(0) && args.List(0);
  ChainBuilder chain;
  if (!given || !DataChain(args[0], chain) || acdbEntMake(chain.Head()) != RTNORM) {
    if (!given) acdbEntMake(nullptr);
    return nullptr;
  }
  return Answer(ValuesToChain(items));
}

Ref Entlast(Environment&, std::span<const Ref> items) {
  Args args(items, 0, 0);
  AdsName e;
  return acdbEntLast(e) == RTNORM ? Name(e) : nullptr;
}

Ref Entnext(Environment&, std::span<const Ref> items) {
  Args args(items, 0, 1);
  AdsName e, next;
  bool given = OptionalNameArg(args, 0, e);
  return acdbEntNext(given ? &e : nullptr, next) == RTNORM ? Name(next) : nullptr;
}

Ref Entdel(Environment&, std::span<const Ref> items) {
  Args args(items, 1, 1);
  AdsName e = NameArg(args, 0);
  return acdbEntDel(e) == RTNORM ? Name(e) : nullptr;
}

Ref Handent(Environment&, std::span<const Ref> items) {
  Args args(items, 1, 1);
  AdsName e;
  return acdbHandEnt(args.String(0), e) == RTNORM ? Name(e) : nullptr;
}

Ref Ssget(Environment&, std::span<const Ref> items) {
  Args args(items, 0, 4);
  const HostString* mode = args.Has(0) && args[0] && args[0]->kind == Kind::String ? &args[0]->text : nullptr;
  std::size_t i = mode ? 1 : 0;
  double p[2][3];
  int points = 0;
  while (points < 2 && args.Has(i) && PointOf(args[i], p[points])) ++points, ++i;
  ChainBuilder filter;
  if (args.Has(i) && !DataChain(args.List(i), filter)) return nullptr;
  if (args.Has(i + 1)) TooManyArguments();
  AdsName set;
  if (acedSSGet(mode ? *mode : HostString(), points > 0 ? p[0] : nullptr, points > 1 ? p[1] : nullptr,
                filter.Head(), set) != RTNORM)
    return nullptr;
  return Picks(set);
}

Ref Ssadd(Environment&, std::span<const Ref> items) {
  Args args(items, 0, 2);
  AdsName e, s, result;
  bool hasEntity = OptionalNameArg(args, 0, e);
  bool hasSet = OptionalNameArg(args, 1, s, Kind::Picks);
  if (acedSSAdd(hasEntity ? &e : nullptr, hasSet ? &s : nullptr, result) != RTNORM) return nullptr;
  return Picks(result);
}

Ref Ssdel(Environment&, std::span<const Ref> items) {
  Args args(items, 2, 2);
  AdsName e = NameArg(args, 0), s = NameArg(args, 1, Kind::Picks);
  if (acedSSDel(e, s) != RTNORM) return nullptr;
  return Picks(s);
}

Ref Sslength(Environment&, std::span<const Ref> items) {
  Args args(items, 1, 1);
  std::int32_t n = 0;
  return acedSSLength(NameArg(args, 0, Kind::Picks), n) == RTNORM ? MakeInt(n) : nullptr;
}

Ref Ssname(Environment&, std::span<const Ref> items) {
  Args args(items, 2, 2);
  AdsName s = NameArg(args, 0, Kind::Picks), e;
  int index = 0;
  if (!IntegerOf(args[1], index)) BadArgumentType("fixnump:", args[1]);
  return acedSSName(s, index, e) == RTNORM ? Name(e) : nullptr;
}

Ref Tblsearch(Environment&, std::span<const Ref> items) {
  Args args(items, 2, 3);
  return Answer(acdbTblSearch(args.String(0), args.String(1), Flag(args, 2)));
}

Ref Tblnext(Environment&, std::span<const Ref> items) {
  Args args(items, 1, 2);
  return Answer(acdbTblNext(args.String(0), Flag(args, 1)));
}

Ref Regapp(Environment&, std::span<const Ref> items) {
  Args args(items, 1, 1);
  const HostString& app = args.String(0);
  return acdbRegApp(app) == RTNORM ? MakeString(app) : nullptr;
}

Ref Trans(Environment&, std::span<const Ref> items) {
  Args args(items, 3, 4);
  double p[3], out[3];
  ResBuf from, to;
  if (!PointOf(args[0], p)) BadArgumentType("2D/3D point:", args[0]);
  if (!SystemArg(args[1], from) || !SystemArg(args[2], to)) return nullptr;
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
