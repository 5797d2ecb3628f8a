#include "platform/host/commands/commands.h"
#include "platform/host/config.h"
#include "platform/host/paths.h"
#include "platform/host/views/sysvars.h"
#include "platform/lisp/builtins.h"
#include "platform/lisp/chain_conversion.h"
#include "platform/lisp/printer.h"
#include "platform/lisp/top_level.h"

// The host's services seen from LISP: system variables, the command call,
// loading files, the support path, environment values and the configuration store.
namespace lisp {

namespace {

Ref Getvar(Environment&, std::span<const Ref> items) {
  Args args(items, 1, 1);
  ResBuf* value = acutNewRb(RTNONE);
  OwnedChain owned(value);
  if (acedGetVar(args.String(0), value) != RTNORM) return nullptr;
  return AnswerToValue(value, false);
}

Ref Setvar(Environment&, std::span<const Ref> items) {
  Args args(items, 2, 2);
  ChainBuilder value;
  AppendValue(value, args[1]);
  if (acedSetVar(args.String(0), value.Head()) != RTNORM)
    throw Error(Ascii("variable setting rejected: ") + Print(args[0]) + Ascii(" ") + Print(args[1]));
  return args[1];
}

Ref Command(Environment&, std::span<const Ref> items) {
  OwnedChain tokens(ValuesToChain(items));
  if (acedCommand(tokens.chain) == RTCAN) throw Error(Ascii("Function cancelled"), true);
  return nullptr;
}

bool HasExtension(const HostString& name) {
  auto dot = name.find_last_of(ACHAR('.'));
  auto separator = name.find_last_of(Ascii("/\\"));
  return dot != HostString::npos && (separator == HostString::npos || dot > separator);
}

// An error inside the file is reported and ends the load; the expression that
// called load goes on with nil (or the failure value).
Ref Load(Environment& env, std::span<const Ref> items) {
  Args args(items, 1, 2);
  const HostString& name = args.String(0);
  HostString found;
  bool located = acedFindFile(name, found) == RTNORM;
  if (!located && !HasExtension(name)) located = acedFindFile(name + Ascii(".lsp"), found) == RTNORM;
  HostString source;
  if (!located || !ReadSourceFile(HostNativePath(found), source)) {
    if (args.Has(1)) return args[1];
    throw Error(Ascii("LOAD failed: ") + Print(args[0]));
  }
  SourceResult result = RunSource(env, source, {.stopOnError = true});
  if (!result.ok) return args.Has(1) ? args[1] : nullptr;
  return result.last;
}

// findfile, getenv and getcfg: a text looked up by name, nil when there is none.
Ref LookUp(std::span<const Ref> items, int (*lookUp)(HostStringView, HostString&)) {
  Args args(items, 1, 1);
  HostString text;
  if (lookUp(args.String(0), text) != RTNORM) return nullptr;
  return MakeString(std::move(text));
}

// setenv and setcfg answer the value, or nil when the store refused it.
Ref Store(std::span<const Ref> items, int (*store)(HostStringView, HostStringView)) {
  Args args(items, 2, 2);
  return store(args.String(0), args.String(1)) == RTNORM ? args[1] : nullptr;
}

Ref Findfile(Environment&, std::span<const Ref> items) { return LookUp(items, acedFindFile); }
Ref Getenv(Environment&, std::span<const Ref> items) { return LookUp(items, acedGetEnv); }
Ref Getcfg(Environment&, std::span<const Ref> items) { return LookUp(items, acedGetCfg); }
Ref Setenv(Environment&, std::span<const Ref> items) { return Store(items, acedSetEnv); }
Ref Setcfg(Environment&, std::span<const Ref> items) { return Store(items, acedSetCfg); }

const Builtin kBuiltins[] = {
    {"GETVAR", Getvar},     {"SETVAR", Setvar}, {"COMMAND", Command}, {"LOAD", Load},
    {"FINDFILE", Findfile}, {"GETENV", Getenv}, {"SETENV", Setenv},   {"GETCFG", Getcfg},
    {"SETCFG", Setcfg},
};

}  // namespace

std::span<const Builtin> HostBuiltins() { return kBuiltins; }

}  // namespace lisp
