// Opens arbitrary bytes as a drawing in the host and measures and crosses every
// entity by what is drawn of it, as extents and picks do: hatch boundary paths,
// spline knots and control points, ellipse axes, image frames, texts and block
// references all come from the file. A crossing of the whole world finds only
// entities that have extents.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include "platform/host/database/entities.h"
#include "platform/host/database/extents.h"
#include "platform/host/database/selection.h"
#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"

namespace {

std::string g_drawing;

}  // namespace

// The host holds its state for the whole process, as the host program does, and
// is never shut down here: the leak check would only see that state.
extern "C" const char* __lsan_default_options() { return "detect_leaks=0"; }

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  char folder[] = "/tmp/entity-shapes-fuzz-XXXXXX";
  if (!::mkdtemp(folder)) std::abort();
  ::setenv("WINREG_FILE", (std::string(folder) + "/registry.reg").c_str(), 1);
  HostOptions options;
  options.programFolder = options.hostFolder = folder;
  options.echo = false;
  options.batch = true;
  HostStart(options);
  HostOpenDocument();
  g_drawing = std::string(folder) + "/input.dxf";
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::ofstream(g_drawing, std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                      static_cast<std::streamsize>(size));
  if (!HostLoadDrawing(curDoc(), g_drawing)) return 0;
  AdsName entity;
  for (const AdsName* after = nullptr; acdbEntNext(after, entity) == RTNORM; after = &entity) {
    AcDbExtents extents;
    acdbGetGeomExtents(entity, extents);
  }
  AcDbExtents all;
  all.addBlockExt(HostFromUtf8("*Model_Space"));
  const double lo[3] = {-1e300, -1e300, 0}, hi[3] = {1e300, 1e300, 0};
  AdsName set;
  if (acedSSGet(HostFromUtf8("C"), lo, hi, nullptr, set) != RTNORM) return 0;
  std::int32_t length = 0;
  acedSSLength(set, length);
  for (std::int32_t i = 0; i < length; ++i) {
    AcDbExtents extents;
    if (acedSSName(set, i, entity) != RTNORM || acdbGetGeomExtents(entity, extents) != RTNORM) std::abort();
  }
  acedSSFree(set);
  return 0;
}
