/*
 * Performs disk operations on slide libraries. Each one reads the whole library, has a
 * part-building function produce a new head and slide list, and hands them to Replace, which
 * writes them with WriteFileAtomic. ReadLibrary requires an existing, non-empty file.
 * ReadTargetLibrary also accepts a missing file as empty, so that put and copy can create a
 * library. SlideOf pulls one slide's bytes out for extract and copy.
 */
#include "vok/graphics/slide_files.h"

#include <filesystem>
#include <optional>

#include "platform/win/atomic_file.h"
#include "platform/win/whole_file.h"
#include "vok/graphics/slide_library.h"

namespace {

bool Replace(const std::string& path, const std::optional<SlideLibraryParts>& library) {
  if (!library) return false;
  // The head is written first, then each slide's bytes in order. An empty parts result writes
  // nothing and fails.
  std::vector<std::string_view> parts{library->head};
  parts.insert(parts.end(), library->slides.begin(), library->slides.end());
  return win::WriteFileAtomic(path, parts);
}

bool ReadLibrary(const std::string& path, std::string& out) {
  // An empty file counts as unreadable.
  return win::ReadWholeFile(path, out) && !out.empty();
}

// A library to add to: an absent one reads as empty (it is then created); one that
// exists but cannot be read, or is empty, is not replaced.
bool ReadTargetLibrary(const std::string& path, std::string& out) {
  out.clear();
  if (ReadLibrary(path, out)) return true;
  std::error_code error;
  // Success needs both that the file is absent and that the existence check itself did not fail;
  // any other outcome refuses the write.
  return !std::filesystem::exists(path, error) && !error;
}

std::optional<std::string> SlideOf(const std::string& libraryPath, std::string_view name) {
  std::string library;
  if (!ReadLibrary(libraryPath, library)) return std::nullopt;
  const auto dir = ReadSlideDirectory(library);
  if (!dir) return std::nullopt;
  const auto at = FindSlideEntry(*dir, name);
  if (!at) return std::nullopt;
  const auto data = SlideData(library, *dir, *at);
  if (!data) return std::nullopt;
  return std::string(*data);
}

}  // namespace

bool PutSlideFile(const std::string& libraryPath, std::string_view name, const std::string& slidePath) {
  std::string slide;
  // The slide file is read first, so a missing slide never touches the library.
  if (!win::ReadWholeFile(slidePath, slide)) return false;
  std::string library;
  if (!ReadTargetLibrary(libraryPath, library)) return false;
  return Replace(libraryPath, PutSlideParts(library, name, slide));
}

bool RemoveSlideFile(const std::string& libraryPath, std::string_view name) {
  std::string library;
  if (!ReadLibrary(libraryPath, library)) return false;
  return Replace(libraryPath, RemoveSlideParts(library, name));
}

bool ExtractSlideFile(const std::string& libraryPath, std::string_view name, const std::string& slidePath) {
  const auto slide = SlideOf(libraryPath, name);
  return slide && win::WriteFileAtomic(slidePath, *slide);
}

bool CopySlideBetweenLibraries(const std::string& fromLibrary, std::string_view name,
                               const std::string& toLibrary) {
  const auto slide = SlideOf(fromLibrary, name);
  if (!slide) return false;
  std::string library;
  if (!ReadTargetLibrary(toLibrary, library)) return false;
  return Replace(toLibrary, PutSlideParts(library, name, *slide));
}

bool RemoveSlideGroupFile(const std::string& libraryPath, std::string_view key,
                          std::vector<std::string>& removed) {
  std::string library;
  std::vector<std::string> names;
  // Clearing up front leaves removed empty on every failure path.
  removed.clear();
  if (!ReadLibrary(libraryPath, library)) return false;
  if (!Replace(libraryPath, RemoveSlideGroupParts(library, key, names))) return false;
  // Names are handed over only after the rewritten library is in place.
  removed = std::move(names);
  return true;
}
