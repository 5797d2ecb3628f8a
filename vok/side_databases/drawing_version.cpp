#include <cstdio>
#include <cstring>

#include "common/result_buffers.h"
#include "platform/host/database/side_databases.h"
#include "platform/host/output.h"
#include "platform/host/paths.h"
#include "platform/win/atomic_file.h"
#include "platform/win/whole_file.h"
#include "vok/side_databases/lisp_functions.h"
#include "vok/spine/arg_reader.h"

namespace {

struct KnownVersion {
  const char* tag;
  int answer;
};
constexpr KnownVersion kKnownVersions[] = {
    {"AC1014", 14}, {"AC1015", 15}, {"AC1018", 16}, {"AC1021", 17}};
constexpr int kUnknownVersion = 100;

int VersionOfHead(const char (&head)[7]) {
  char upper[6];
  for (int i = 0; i < 6; ++i) upper[i] = head[i] >= 'a' && head[i] <= 'z' ? static_cast<char>(head[i] - 32) : head[i];
  for (const KnownVersion& known : kKnownVersions)
    if (std::memcmp(upper, known.tag, 6) == 0) return known.answer;
  return kUnknownVersion;
}

#if HOST_GEN > 15
// Saves the drawing file as AC1015 beside itself and puts that in its place.
bool ConvertToAC1015(const HostString& file) {
  HostDatabase* database = acdbNewDatabase(false);
  if (readDwgFile(database, file) != eOk) {
    acdbDeleteDatabase(database);
    return false;
  }
  const std::string native = HostNativePath(file);
  const std::string converted = win::CreateFileBeside(native);
#if HOST_GEN >= 18
  constexpr int kAC1015Code = 23;
  const bool saved = !converted.empty() && saveAs(database, HostLispPath(converted), kAC1015Code) == eOk;
#else
  const bool saved = !converted.empty() && acdbSaveAs2000(database, HostLispPath(converted)) == eOk;
#endif
  acdbDeleteDatabase(database);
  if (!saved) {
    if (!converted.empty()) std::remove(converted.c_str());
    return false;
  }
  return win::ReplaceFile(converted, native);
}
#endif

}  // namespace

int dwgver(const ResBuf* args) {
  HostString file;
  if (!ArgReader(args).String(file)) return acedRetNil();
  // Only a regular file opens as a drawing file: a folder cannot be opened as a
  // file where the product runs, and a FIFO must not hold the host until someone
  // writes it.
  std::FILE* in = win::OpenRegularFile(HostNativePath(file));
  if (!in) return acedRetInt(kUnknownVersion);
  char head[7] = {};
  const std::size_t read = std::fread(head, 1, sizeof head, in);
  const bool failed = read < sizeof head && std::ferror(in);
  std::fclose(in);
  if (failed) return acedRetNil();
  return acedRetInt(VersionOfHead(head));
}

#if HOST_GEN > 15
int blkvcvt(const ResBuf* args) {
  HostString file;
  if (!ArgReader(args).String(file)) {
    acutPrintf(HostFromUtf8("\n*** 参数不正确!"));
    return acedRetNil();
  }
  return RetBool(ConvertToAC1015(file));
}
#else
// The first generation converts nothing.
int blkvcvt(const ResBuf*) { return acedRetNil(); }
#endif
