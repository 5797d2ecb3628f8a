// Stands in for a module the loader loads. At its load it prints its file name,
// the ProfType it finds and the support path, so a test sees what the loader had
// done before each module started.
#include <string>

#include "platform/host/config.h"
#include "platform/host/export.h"
#include "platform/host/lisp_bridge/lisp_bridge.h"
#include "platform/host/modules/linker.h"
#include "platform/host/output.h"

namespace {

std::string ProfTypeText() {
  ResBuf* value = nullptr;
  std::string text = "nil";
  if (acedGetSym(HostFromUtf8("ProfType"), &value) == RTNORM && value)
    text = value->type == RTSHORT ? std::to_string(value->value.integer) : "type " + std::to_string(value->type);
  acutRelRb(value);
  return text;
}

}  // namespace

PLUGIN_EXPORT int acrxEntryPoint(int message, AppHandle app) {
  if (message != kInitAppMsg) return kRetOK;
  const std::string path = HostToUtf8(ModuleFileName(app));
  HostString support;
  acedGetEnv(HostFromUtf8("ACAD"), support);
  acutPrintf(HostFromUtf8("\n[module " + path.substr(path.find_last_of('/') + 1) + " ProfType=" + ProfTypeText() +
                          " ACAD=" + HostToUtf8(support) + "]"));
  return kRetOK;
}
