#include "vok/spine/editor/feature_switches.h"

#include <string>

#include "common/result_buffers.h"
#include "platform/host/config.h"
#include "platform/host/views/sysvars.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/config_entry.h"

FeatureSwitchSet FeatureSwitches;

namespace {

// ALLONF keeps one bit per feature, set while the feature is off. Features 4 to
// 7 are only stored for the LISP code; every other number names the snap helpers.
unsigned FeatureBit(long n) { return n >= 1 && n <= 7 ? 1u << (n - 1) : 128u; }

void SetSwitch(unsigned bit, bool on) {
  switch (bit) {
    case 1: FeatureSwitches.contextMenus = on; break;
    case 2: FeatureSwitches.doubleClickEdit = on; break;
    case 4: FeatureSwitches.zoomKeys = on; break;
    case 128: FeatureSwitches.snapHelpers = on; break;
    default: break;
  }
}

// The object-snap modes of the OSMODE entry, read as a leading decimal integer;
// the default when the entry is empty or unreadable or OSMODE cannot hold it.
short SavedSnapModes() {
  const long mode = ReadProductConfigNumber(HostFromUtf8("OSMODE"), 3047);
  return static_cast<short>(mode >= 0 && mode <= 32767 ? mode : 3047);
}

}  // namespace

int allonf(const ResBuf* args) {
  const HostString entry = HostFromUtf8("ALLONF");
  long value = ReadProductConfigNumber(entry, 0);
  if (!args) {
    for (unsigned bit : {1u, 2u, 4u, 128u}) SetSwitch(bit, (value & bit) == 0);
    return acedRetNil();
  }
  ArgReader in(args);
  std::int32_t n = 0;
  in.Long(n);
  const unsigned bit = FeatureBit(n);
  const bool wasOn = (value & bit) == 0;
  if (!in.AtEnd()) {
    const bool on = !in.Type(RTNIL);
    SetSwitch(bit, on);
    // Switching on keeps the 8-bit set; bits above 128 fall away.
    value = on ? (value & ~static_cast<long>(bit) & 0xFF) : (value | static_cast<long>(bit));
    acedSetCfg(ProductConfigKey(entry), HostFromUtf8(std::to_string(value)));
  }
  return RetBool(wasOn);
}

void OspopCommand() {
  ResBuf value;
  value.type = RTSHORT;
  value.value.integer = SavedSnapModes();
  acedSetVar(HostFromUtf8("OSMODE"), &value);
}
