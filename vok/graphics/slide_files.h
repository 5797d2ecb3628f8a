#pragma once

#include <string>
#include <string_view>
#include <vector>

// Slide libraries and slides on disk (native paths). A library is rewritten whole
// through a temporary file beside it and a rename, so a failed rewrite leaves it
// as it was; a library whose header is not exactly the library header is never
// written.

// Adds the slide file's bytes to the library under name, or replaces the slide of
// that name; a missing library is created.
bool PutSlideFile(const std::string& libraryPath, std::string_view name, const std::string& slidePath);
bool RemoveSlideFile(const std::string& libraryPath, std::string_view name);
// Writes the named slide of the library to slidePath.
bool ExtractSlideFile(const std::string& libraryPath, std::string_view name, const std::string& slidePath);
// Copies the named slide from one library into another, touching no slide file.
bool CopySlideBetweenLibraries(const std::string& fromLibrary, std::string_view name,
                               const std::string& toLibrary);
// Removes the key's group; removed receives the removed names once the new
// library is in place.
bool RemoveSlideGroupFile(const std::string& libraryPath, std::string_view key,
                          std::vector<std::string>& removed);
