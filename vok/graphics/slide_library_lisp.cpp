/*
 * Lisp-callable functions over slide libraries on disk. Each reads its arguments in a fixed order
 * and makes the library path by appending .SLB to the given name. It then either edits the library
 * through the slide file helpers or reads the whole file and answers from its directory. Names
 * pass between host strings and code page 936, and bad arguments or failures return nil.
 */
#include <string>
#include <vector>

#include "common/result_buffers.h"
#include "platform/host/paths.h"
#include "platform/win/whole_file.h"
#include "vok/graphics/lisp_functions.h"
#include "vok/graphics/slide_files.h"
#include "vok/graphics/slide_library.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/paths.h"

namespace {

std::string LibraryPath(const HostString& lib) { return HostNativePath(lib + HostFromUtf8(".SLB")); }

// The slide's SLD file, its path upper-cased, and its entry name.
std::string SlidePath(const HostString& slide) { return HostNativePath(HostUpper(slide) + HostFromUtf8(".SLD")); }
// The entry name is the base name of the upper-cased argument in code page 936, so mixed-case
// arguments name the same entry.
std::string SlideName(const HostString& slide) { return PathBaseName(HostToCp936(HostUpper(slide))); }


// A name from a library that may safely name a drawing beside the others.
bool PlainFileName(const std::string& name) {
  // Rejects empty, dot and dot-dot names and any name containing a slash, backslash or colon, so
  // the drawing path built from it stays inside the given folder.
  return !name.empty() && name != "." && name != ".." && name.find_first_of("\\/:") == std::string::npos;
}

}  // namespace

int chslb(const ResBuf* args) {
  ArgReader in(args);
  HostString lib, slide;
  short mode = 0;
  // Arguments are mode, library and slide. Mode 1 adds or replaces the slide from its SLD file,
  // mode 2 removes it, and any other mode returns nil.
  if (!in.Int(mode) || !in.String(lib) || !in.String(slide)) return acedRetNil();
  if (mode == 1) return RetBool(PutSlideFile(LibraryPath(lib), SlideName(slide), SlidePath(slide)));
  if (mode == 2) return RetBool(RemoveSlideFile(LibraryPath(lib), SlideName(slide)));
  return acedRetNil();
}

int sldna(const ResBuf* args) {
  ArgReader in(args);
  HostString lib, key;
  if (!in.String(lib) || !in.String(key)) return acedRetNil();
  std::string bytes;
  if (!win::ReadWholeFile(LibraryPath(lib), bytes)) return acedRetNil();
  const auto dir = ReadSlideDirectory(bytes);
  if (!dir) return acedRetNil();
  // The key is upper-cased and converted before grouping. Gaps in the numbering come back as nil,
  // so names numbered 0 and 2 give a list of name, nil, name.
  const auto slots = SlideGroupByNumber(*dir, HostToCp936(HostUpper(key)));
  if (slots.empty()) return acedRetNil();
  ChainBuilder chain;
  for (const auto& slot : slots) {
    if (slot) {
      chain.AddString(HostFromCp936(*slot));
    } else {
      chain.Add(RTNIL);
    }
  }
  return acedRetList(chain.Head());
}

int sldnat(const ResBuf* args) {
  ArgReader in(args);
  HostString lib;
  if (!in.String(lib)) return acedRetNil();
  std::string bytes;
  if (!win::ReadWholeFile(LibraryPath(lib), bytes)) return acedRetNil();
  const auto dir = ReadSlideDirectory(bytes);
  if (!dir) return acedRetNil();
  std::vector<HostString> names;
  // Every entry is listed in directory order, even when the directory's offsets are not valid.
  for (const SlideEntry& entry : dir->entries) names.push_back(HostFromCp936(entry.name));
  return ReturnStringsOrNil(names);
}

int rxsld(const ResBuf* args) {
  ArgReader in(args);
  HostString folder, lib, key;
  if (!in.String(folder) || !in.String(lib) || !in.String(key)) return acedRetNil();
  std::vector<std::string> removed;
  if (!RemoveSlideGroupFile(LibraryPath(lib), HostToCp936(key), removed)) return acedRetNil();
  // The drawings go only once the new library is in place, and only by plain names.
  for (const std::string& name : removed) {
    if (!PlainFileName(name)) continue;
    // The folder is joined to the name with no separator added, so it must end in one. A failed
    // remove is ignored and the function still returns 1.
    const std::string drawing = HostNativePath(folder + HostFromCp936(name) + HostFromUtf8(".DWG"));
    std::remove(drawing.c_str());
  }
  return acedRetInt(1);
}

int slb_sld(const ResBuf* args) {
  ArgReader in(args);
  HostString lib, slide;
  if (!in.String(lib) || !in.String(slide)) return acedRetNil();
  return RetBool(ExtractSlideFile(LibraryPath(lib), SlideName(slide), SlidePath(slide)));
}

int slb_slb(const ResBuf* args) {
  ArgReader in(args);
  HostString from, slide, to;
  if (!in.String(from) || !in.String(slide) || !in.String(to)) return acedRetNil();
  return RetBool(CopySlideBetweenLibraries(LibraryPath(from), SlideName(slide), LibraryPath(to)));
}
