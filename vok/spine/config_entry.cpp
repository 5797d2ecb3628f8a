/*
 * Builds configuration entry names from the LISP symbol APP_DATA and reads their values as text or
 * as numbers.
 */
#include "vok/spine/config_entry.h"

#include <cstdlib>

#include "platform/host/config.h"
#include "platform/host/lisp_bridge/lisp_bridge.h"

HostString ProductConfigKey(HostStringView name) {
  ResBuf* value = nullptr;
  HostString key;
  // When APP_DATA is unset or not a string, the key is the name alone.
  if (acedGetSym(HostFromUtf8("APP_DATA"), &value) == RTNORM && value && value->type == RTSTR && value->value.string)
    key = value->value.string;
  acutRelRb(value);
  return key + HostString(name);
}

bool ReadProductConfig(HostStringView name, std::size_t size, HostString& value) {
  if (acedGetCfg(ProductConfigKey(name), value) != RTNORM) return false;
  // Keeps size - 1 characters, so the 16 passed by ReadProductConfigNumber keep at most 15; a size
  // of 0 keeps everything.
  if (size > 0 && value.size() >= size) value.resize(size - 1);
  return true;
}

long ReadProductConfigNumber(HostStringView name, long fallback) {
  HostString text;
  if (!ReadProductConfig(name, 16, text) || text.empty()) return fallback;
  return std::strtol(HostToUtf8(text).c_str(), nullptr, 10);
}
