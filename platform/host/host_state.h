#pragma once

// The stand-in's own state, shared by its files; not part of the interface that
// plug-ins see.
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/host/linker.h"
#include "platform/host/native_call.h"
#include "platform/lisp/lisp.h"

struct Module {
  std::string path;      // native path of the file
  HostString fileName;   // as listed by acedArxLoaded
  void* library = nullptr;
  EntryPointFunction entry = nullptr;
};

struct NativeDefinition {
  short code = 0;
  Module* module = nullptr;
};

struct Document {
  int id = 0;
  HostString fileName;   // the drawing's path as LISP sees it
  std::unique_ptr<lisp::Environment> lisp;
  std::map<HostString, NativeDefinition> natives;  // keyed by upper-case name
  std::map<HostString, ResBuf*> variables;         // per-document system variables
  HostString pendingInput;                         // sendStringToExecute text not yet run
};

// Sends a message to one module, with it as the module whose code is running.
HOST_API int SendAppMessage(Module& module, int message);
// The module whose entry point is running (acedDefun defines for it).
HOST_API Module* RunningModule();
HOST_API std::vector<std::unique_ptr<Module>>& LoadedModules();

void ReleaseDocumentVariables(Document& doc);
// The texts written to MODEMACRO, for the "status" recorder.
void RecordStatusLine(HostStringView text);
void ResetStatusLine();
void ResetHostVariables();

void ResetCommands();
void ResetDocuments();
void ResetConfig();
