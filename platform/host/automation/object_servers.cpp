/*
 * Keeps a process-wide map from program name to factory. Creating an object looks the name up and
 * runs that factory.
 */
#include "platform/host/automation/object_servers.h"

#include <map>
#include <string>

namespace {

std::map<std::u16string, ObjectFactory, std::less<>>& Servers() {
  static std::map<std::u16string, ObjectFactory, std::less<>> servers;
  return servers;
}

}  // namespace

void RegisterObjectServer(std::u16string_view programName, ObjectFactory factory) {
  Servers()[std::u16string(programName)] = std::move(factory);
}

HRESULT CreateDispatchObject(std::u16string_view programName, IDispatch** object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  auto found = Servers().find(programName);
  if (found == Servers().end()) return REGDB_E_CLASSNOTREG;
  const HRESULT status = found->second(object);
  // A failing factory may still have produced an object, so its reference is dropped and the
  // caller never receives one on failure.
  if (FAILED(status) && *object) {
    (*object)->Release();
    *object = nullptr;
  }
  return status;
}
