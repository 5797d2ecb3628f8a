#include "platform/lisp/top_level.h"

#include <fstream>
#include <iterator>
#include <new>

#include "platform/host/documents/document_lisp.h"
#include "platform/host/documents/editor.h"
#include "platform/host/host_control.h"
#include "platform/host/output.h"
#include "platform/lisp/chain_conversion.h"
#include "platform/lisp/evaluator.h"
#include "platform/lisp/printer.h"
#include "platform/lisp/reader.h"

namespace lisp {

namespace {

HostStringView FirstLine(HostStringView text) { return text.substr(0, text.find_first_of(Ascii("\r\n"))); }

// Evaluates one expression; an error is reported and answers false. A user break
// inside a loaded file goes on to end the expression that loaded it.
bool EvalTopLevel(Environment& env, const Ref& form, const SourceRun& run, SourceResult& result) {
  try {
    env.noValue = false;
    Ref value = Eval(env, form);
    if (run.echo && !env.noValue) acutPrintf(Print(value));
    result.last = std::move(value);
    return true;
  } catch (const Error& error) {
    if (error.Cancelled() && run.stopOnError) throw;
    ReportError(error);
  } catch (const std::bad_alloc&) {
    ReportError(Error(Ascii("insufficient memory")));
  }
  return false;
}

}  // namespace

void ReportError(const Error& error) {
  acutPrintf(HostFromUtf8("\n; 错误: ") + error.Message());
}

SourceResult RunSource(Environment& env, HostStringView source, const SourceRun& run) {
  EnvironmentInUse use(env);
  SourceResult result;
  Reader reader(source);
  while (reader.More() && !env.closed) {
    const std::size_t start = reader.Position();
    Ref form;
    try {
      form = reader.Read();
    } catch (const Error& error) {
      // Nothing after a malformed expression can be read reliably.
      ReportError(error);
      result.ok = false;
      break;
    }
    if (run.notify)
      HostNotifyEditor(EditorEvent::LispWillStart, FirstLine(source.substr(start, reader.Position() - start)));
    const bool ok = EvalTopLevel(env, form, run, result);
    if (run.notify) {
      HostNotifyEditor(ok ? EditorEvent::LispEnded : EditorEvent::LispCancelled);
      // Back at the top level the host waits for input, at the command prompt or at
      // the prompt of a command under way, and pumps the window messages a script
      // queued: the filters see them with LISP ended and the commands as they are.
      // Then it runs what was sent to the command line meanwhile.
      HostPumpMessages(true);
      HostRunPendingCommands();
    }
    if (!ok) {
      result.ok = false;
      if (run.stopOnError) break;
    }
  }
  return result;
}

bool ReadSourceFile(const std::string& nativePath, HostString& source) {
  std::ifstream file(nativePath, std::ios::binary);
  if (!file) return false;
  std::string bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  if (file.bad()) return false;
  source = HostFromCp936(bytes);
  return true;
}

bool EvalSource(Environment& env, HostStringView source, bool echo, bool notify) {
  return RunSource(env, source, {.echo = echo, .notify = notify}).ok;
}

bool LoadFile(Environment& env, const std::string& nativePath) {
  HostString source;
  if (!ReadSourceFile(nativePath, source)) return false;
  try {
    return RunSource(env, source, {.stopOnError = true}).ok;
  } catch (const Error& error) {
    ReportError(error);
    return false;
  }
}

int GetSymbol(Environment& env, HostStringView name, ResBuf** value) {
  *value = nullptr;
  if (name.empty()) return RTERROR;
  Ref symbol = Intern(name);
  Ref symbolValue = symbol == True() ? symbol : env.Get(symbol.get());
  if (!symbolValue) return RTNORM;
  try {
    ChainBuilder chain;
    AppendValue(chain, symbolValue);
    *value = chain.Release();
    return RTNORM;
  } catch (const Error&) {
    return RTERROR;
  }
}

int PutSymbol(Environment& env, HostStringView name, const ResBuf* value) {
  Ref symbol = Intern(name);
  if (name.empty() || symbol == True()) return RTERROR;
  env.Set(symbol.get(), ChainToValue(value));
  return RTNORM;
}

int Invoke(Environment& env, const ResBuf* args, ResBuf** result) {
  *result = nullptr;
  if (!args || args->type != RTSTR || !args->value.string) return RTERROR;
  std::vector<Ref> arguments = ChainValues(args->next);
  EnvironmentInUse use(env);
  try {
    Ref value = Apply(env, Intern(args->value.string), arguments);
    ChainBuilder chain;
    AppendValue(chain, value);
    *result = chain.Release();
    return RTNORM;
  } catch (const Error& error) {
    ReportError(error);
    return RTERROR;
  }
}

namespace {

// The host reaches each document's LISP through these.
const bool installed = [] {
  InstallLispCalls({
      .create = [] { return CreateEnvironment().release(); },
      .destroy = DestroyEnvironment,
      .evalSource = EvalSource,
      .getSymbol = GetSymbol,
      .putSymbol = PutSymbol,
      .invoke = Invoke,
  });
  return true;
}();

}  // namespace

}  // namespace lisp
