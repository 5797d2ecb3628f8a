/*
 * Edits the host's "ACAD" environment setting, which is the support path, through the common
 * support-path helpers. Folders are compared without a trailing separator, and empty ones are
 * ignored.
 */
#include "common/support_path.h"
#include "platform/host/config.h"
#include "platform/host/resbuf.h"
#include "startup/loader.h"

namespace {
const HostString kSupportPath = HostFromUtf8("ACAD");
}

void AddFolderToSupportPath(HostStringView folder) {
  folder = WithoutTrailingSeparator(folder);
  if (folder.empty()) return;
  HostString path;
  // A failed read starts from an empty path, so the folder becomes its only entry.
  if (acedGetEnv(kSupportPath, path) != RTNORM) path.clear();
  if (SupportPathHolds(HostStringView(path), folder)) return;
  acedSetEnv(kSupportPath, SupportPathWithFolderFirst(HostStringView(path), folder));
}

void RemoveFolderFromSupportPath(HostStringView folder) {
  folder = WithoutTrailingSeparator(folder);
  if (folder.empty()) return;
  HostString path;
  // Nothing can be removed from a path that cannot be read, so nothing is written.
  if (acedGetEnv(kSupportPath, path) != RTNORM) return;
  if (const auto without = SupportPathWithoutFolder(HostStringView(path), folder)) acedSetEnv(kSupportPath, *without);
}
