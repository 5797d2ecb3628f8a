// The host's LISP functions over the drawing: entities, selection sets, symbol
// tables and coordinate conversion, and host-... functions for tests.
#include "platform/host/database/drawings.h"
#include "platform/host/database/lisp_definitions.h"
#include "platform/host/entities.h"
#include "platform/host/host_control.h"
#include "platform/host/paths.h"
#include "platform/host/selection.h"
#include "platform/host/sysvars.h"
#include "platform/host/transforms.h"
#include "platform/lisp/chain_conversion.h"
#include "platform/lisp/lisp.h"

namespace {

using lisp::Kind;
using lisp::Ref;

// Collects the cars of the cons cells and stops at the first cdr that is not a cons. A dotted pair
// (1 . 2) gives just 1, and nil gives nothing.
std::vector<Ref> Items(const Ref& list) {
  std::vector<Ref> items;
  for (const lisp::Value* at = list.get(); at && at->kind == Kind::Cons; at = at->cdr.get())
    items.push_back(at->car);
  return items;
}

// A real counts when its value is whole: 3.0 gives 3, while 3.5 and null fail.
bool IntegerOf(const Ref& v, int& out) {
  if (!v) return false;
  if (v->kind == Kind::Int) out = v->integer;
  else if (v->kind == Kind::Real && v->real == static_cast<int>(v->real)) out = static_cast<int>(v->real);
  else return false;
  return true;
}

// Takes two or three numbers; a two-number point gets z 0, so (1 2) becomes (1, 2, 0).
bool PointOf(const Ref& v, double p[3]) {
  std::vector<Ref> items = Items(v);
  if (items.size() < 2 || items.size() > 3) return false;
  p[2] = 0;
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (!lisp::IsNumber(items[i])) return false;
    p[i] = lisp::NumberOf(items[i]);
  }
  return true;
}

// One group (code . value) of a LISP data list as a chain item; false when the
// value does not suit the code.
bool AddGroup(ChainBuilder& chain, int code, const Ref& value) {
  // The item is added before the value is checked, so a false result leaves an unfilled item in
  // the chain, and callers drop the whole chain. A short takes only a LISP integer within 16 bits,
  // and a long takes no reals.
  ResBuf* item = chain.Add(static_cast<short>(code));
  switch (ValueClassOf(static_cast<short>(code))) {
    case ValueClass::String:
      if (!value || value->kind != Kind::String) return false;
      SetString(item, value->text);
      return true;
    case ValueClass::Real:
      if (!lisp::IsNumber(value)) return false;
      item->value.real = lisp::NumberOf(value);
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
    // Each group must be a cons whose car is an integer code; 8.0 passes as 8.
    if (!lisp::IsCons(group) || !IntegerOf(group->car, code)) return false;
    if (code == -3) {
      chain.Add(-3);
      for (const Ref& app : Items(group->cdr)) {
        std::vector<Ref> parts = Items(app);
        // Each application's first part is its name and becomes a 1001 group; an empty application
        // list fails.
        if (parts.empty() || !AddGroup(chain, 1001, parts[0])) return false;
        for (std::size_t i = 1; i < parts.size(); ++i) {
          int c = 0;
          // Groups inside an application must have codes of 1000 or more.
          if (!lisp::IsCons(parts[i]) || !IntegerOf(parts[i]->car, c) || c < 1000) return false;
          // A point's cdr is a list, as in (1010 1 2 3). For any other code a cons cdr, as in
          // (1000 "x") rather than (1000 . "x"), is passed on as null, and AddGroup then refuses
          // it.
          Ref v = lisp::IsCons(parts[i]->cdr) && ValueClassOf(static_cast<short>(c)) != ValueClass::Point
                      ? nullptr : parts[i]->cdr;
          if (!AddGroup(chain, c, v)) return false;
        }
      }
      continue;
    }
    // An ordinary group's value is its cdr, so (10 1 2 3) hands (1 2 3) to PointOf.
    if (!AddGroup(chain, code, group->cdr)) return false;
  }
  return true;
}

// The host's flat data list as LISP reads it, the extended data nested per application.
ResBuf* LispDataList(ResBuf* flat) {
  // Takes ownership of flat and releases it, even when it has no extended data; null gives null.
  if (!flat) return nullptr;
  ChainBuilder out;
  ResBuf* at = flat;
  for (; at && at->type != -3; at = at->next) out.Append(CopyItem(at));
  if (at) {
    // The extended data becomes one list (-3 (app item ...) ...), with each 1001 opening a new
    // list headed by its name.
    out.OpenList();
    out.AddInt(-3);
    bool open = false;
    for (at = at->next; at; at = at->next) {
      if (at->type == 1001) {
        if (open) out.CloseList();
        out.OpenList();
        // A 1001 item without a string gets an empty name.
        out.AddString(at->value.string ? at->value.string : HostString());
        open = true;
      } else {
        out.Append(CopyItem(at));
      }
    }
    if (open) out.CloseList();
    out.CloseList();
  }
  acutRelRb(flat);
  return out.Release();
}

ResBuf* Name(const AdsName& name, short type = RTENAME) {
  ResBuf* item = acutNewRb(type);
  item->value.name = name;
  // A selection set handed to LISP is passed to HostSSHeldByLisp.
  if (type == RTPICKS) HostSSHeldByLisp(name);
  return item;
}

ResBuf* Int(int v) {
  ResBuf* item = acutNewRb(RTLONG);
  item->value.longInt = v;
  return item;
}

ResBuf* Point(const double p[3]) {
  ResBuf* item = acutNewRb(RT3DPOINT);
  for (int i = 0; i < 3; ++i) item->value.point[i] = p[i];
  return item;
}

std::vector<Ref> Args(const ResBuf* args) { return lisp::ChainValues(args); }

// Argument i must be of the given kind: an entity name by default, Kind::Picks for a selection
// set.
bool EnameArg(const std::vector<Ref>& a, std::size_t i, AdsName& name, Kind kind = Kind::Ename) {
  if (i >= a.size() || !a[i] || a[i]->kind != kind) return false;
  name = a[i]->name;
  return true;
}

bool TextArg(const std::vector<Ref>& a, std::size_t i, HostString& text) {
  if (i >= a.size() || !a[i] || a[i]->kind != Kind::String) return false;
  text = a[i]->text;
  return true;
}

// A coordinate-system argument of trans: an integer code, an entity, or a direction.
bool SystemArg(const Ref& v, ResBuf& out) {
  int code = 0;
  // Only a LISP integer counts as a code, so 1.0 is read as a point and fails.
  if (v && v->kind == Kind::Int && IntegerOf(v, code)) {
    out.type = RTSHORT;
    out.value.integer = static_cast<short>(code);
    return true;
  }
  if (v && v->kind == Kind::Ename) {
    out.type = RTENAME;
    out.value.name = v->name;
    return true;
  }
  // Anything else must be a two- or three-number direction.
  out.type = RT3DPOINT;
  return PointOf(v, out.value.point);
}

void Define(const char* name, lisp::HostFunction function) {
  lisp::DefineHostFunction(HostFromUtf8(name), std::move(function));
}

}  // namespace

void DefineDrawingLispFunctions() {
  Define("entget", [](const ResBuf* args) -> ResBuf* {
    auto a = Args(args);
    AdsName e;
    if (!EnameArg(a, 0, e)) return nullptr;
    ChainBuilder apps;
    // The optional second argument lists application names; items that are not strings are
    // skipped.
    for (const Ref& app : a.size() > 1 ? Items(a[1]) : std::vector<Ref>{})
      if (app && app->kind == Kind::String) apps.AddString(app->text);
    return LispDataList(acdbEntGetX(e, apps.Head()));
  });
  Define("entmod", [](const ResBuf* args) -> ResBuf* {
    auto a = Args(args);
    ChainBuilder chain;
    if (a.empty() || !DataChain(a[0], chain) || acdbEntMod(chain.Head()) != RTNORM) return nullptr;
    // On success the arguments themselves come back as the result.
    return lisp::ValuesToChain(a);
  });
  Define("entmake", [](const ResBuf* args) -> ResBuf* {
    auto a = Args(args);
    ChainBuilder chain;
    if (a.empty() || !a[0] || !DataChain(a[0], chain) || acdbEntMake(chain.Head()) != RTNORM) {
      // A missing or nil list still reaches acdbEntMake, as a null chain, and nil is returned.
      if (a.empty() || !a[0]) acdbEntMake(nullptr);
      return nullptr;
    }
    return lisp::ValuesToChain(a);
  });
  Define("entlast", [](const ResBuf*) -> ResBuf* {
    AdsName e;
    return acdbEntLast(e) == RTNORM ? Name(e) : nullptr;
  });
  Define("entnext", [](const ResBuf* args) -> ResBuf* {
    auto a = Args(args);
    AdsName e, next;
    bool given = EnameArg(a, 0, e);
    // Without an entity argument the search starts from a null name.
    return acdbEntNext(given ? &e : nullptr, next) == RTNORM ? Name(next) : nullptr;
  });
  Define("entdel", [](const ResBuf* args) -> ResBuf* {
    auto a = Args(args);
    AdsName e;
    return EnameArg(a, 0, e) && acdbEntDel(e) == RTNORM ? Name(e) : nullptr;
  });
  Define("handent", [](const ResBuf* args) -> ResBuf* {
    auto a = Args(args);
    HostString h;
    AdsName e;
    return TextArg(a, 0, h) && acdbHandEnt(h, e) == RTNORM ? Name(e) : nullptr;
  });
  Define("ssget", [](const ResBuf* args) -> ResBuf* {
    auto a = Args(args);
    HostString mode;
    // The mode string is optional, so a first argument that is not a string starts the points.
    std::size_t i = TextArg(a, 0, mode) ? 1 : 0;
    double p[2][3];
    int points = 0;
    while (points < 2 && i < a.size() && PointOf(a[i], p[points])) ++points, ++i;
    ChainBuilder filter;
    // A filter that fails to convert returns nil without selecting.
    if (i < a.size() && !DataChain(a[i], filter)) return nullptr;
    AdsName set;
    if (acedSSGet(mode, points > 0 ? p[0] : nullptr, points > 1 ? p[1] : nullptr, filter.Head(), set) != RTNORM)
      return nullptr;
    return Name(set, RTPICKS);
  });
  Define("ssadd", [](const ResBuf* args) -> ResBuf* {
    auto a = Args(args);
    AdsName e, s, result;
    bool hasEntity = EnameArg(a, 0, e);
    // The set is optional; without it a null set is passed.
    bool hasSet = EnameArg(a, 1, s, Kind::Picks);
    if (acedSSAdd(hasEntity ? &e : nullptr, hasSet ? &s : nullptr, result) != RTNORM) return nullptr;
    return Name(result, RTPICKS);
  });
  Define("ssdel", [](const ResBuf* args) -> ResBuf* {
    auto a = Args(args);
    AdsName e, s;
    if (!EnameArg(a, 0, e) || !EnameArg(a, 1, s, Kind::Picks) || acedSSDel(e, s) != RTNORM) return nullptr;
    // Returns the set that was given, not the entity.
    return Name(s, RTPICKS);
  });
  Define("sslength", [](const ResBuf* args) -> ResBuf* {
    auto a = Args(args);
    AdsName s;
    std::int32_t n = 0;
    return EnameArg(a, 0, s, Kind::Picks) && acedSSLength(s, n) == RTNORM ? Int(n) : nullptr;
  });
  Define("ssname", [](const ResBuf* args) -> ResBuf* {
    auto a = Args(args);
    AdsName s, e;
    int index = 0;
    // The index may be a whole real such as 2.0.
    if (!EnameArg(a, 0, s, Kind::Picks) || a.size() < 2 || !IntegerOf(a[1], index)) return nullptr;
    return acedSSName(s, index, e) == RTNORM ? Name(e) : nullptr;
  });
  Define("tblsearch", [](const ResBuf* args) -> ResBuf* {
    auto a = Args(args);
    HostString table, name;
    if (!TextArg(a, 0, table) || !TextArg(a, 1, name)) return nullptr;
    // Any non-nil third argument passes true.
    return acdbTblSearch(table, name, a.size() > 2 && a[2]);
  });
  Define("tblnext", [](const ResBuf* args) -> ResBuf* {
    auto a = Args(args);
    HostString table;
    if (!TextArg(a, 0, table)) return nullptr;
    return acdbTblNext(table, a.size() > 1 && a[1]);
  });
  Define("regapp", [](const ResBuf* args) -> ResBuf* {
    auto a = Args(args);
    HostString app;
    if (!TextArg(a, 0, app) || acdbRegApp(app) != RTNORM) return nullptr;
    ResBuf* item = acutNewRb(RTSTR);
    SetString(item, app);
    return item;
  });
  Define("trans", [](const ResBuf* args) -> ResBuf* {
    auto a = Args(args);
    double p[3], out[3];
    ResBuf from, to;
    if (a.size() < 3 || !PointOf(a[0], p) || !SystemArg(a[1], from) || !SystemArg(a[2], to)) return nullptr;
    // Any non-nil fourth argument sets disp to 1.
    int disp = a.size() > 3 && a[3] ? 1 : 0;
    return acedTrans(p, &from, &to, disp, out) == RTNORM ? Point(out) : nullptr;
  });
  // (host-save-drawing path): writes the current drawing as a DXF file.
  Define("host-save-drawing", [](const ResBuf* args) -> ResBuf* {
    auto a = Args(args);
    HostString path;
    // The path is converted to the native form before saving; a failed save returns nil.
    if (!TextArg(a, 0, path) || !HostSaveDrawing(HostNativePath(path))) return nullptr;
    return acutNewRb(RTT);
  });
  // (host-set-ucs origin xAxis yAxis), world coordinates.
  Define("host-set-ucs", [](const ResBuf* args) -> ResBuf* {
    auto a = Args(args);
    double o[3], x[3], y[3];
    if (a.size() < 3 || !PointOf(a[0], o) || !PointOf(a[1], x) || !PointOf(a[2], y)) return nullptr;
    HostSetUcs(o, x, y);
    return acutNewRb(RTT);
  });
}

// Defines WORLDUCS as 1, VIEWTWIST as 0, TARGET as the origin and VIEWDIR as (0, 0, 1), then the
// LISP function groups.
void DefineDrawingDatabase() {
  ResBuf value;
  value.type = RTSHORT;
  value.value.integer = 1;
  HostDefineVar(HostFromUtf8("WORLDUCS"), value, true, true);
  value.type = RTREAL;
  value.value.real = 0;
  HostDefineVar(HostFromUtf8("VIEWTWIST"), value, true, true);
  value.type = RT3DPOINT;
  value.value.point[0] = value.value.point[1] = value.value.point[2] = 0;
  HostDefineVar(HostFromUtf8("TARGET"), value, true, true);
  // The type and the zeros from TARGET remain, so only z changes.
  value.value.point[2] = 1;
  HostDefineVar(HostFromUtf8("VIEWDIR"), value, true, true);
  DefineDrawingLispFunctions();
  DefineRegionLispFunctions();
  DefinePickFirstFunction();
  DefineInputLispFunctions();
}
