#pragma once

#include <string>
#include <string_view>

// Paths of the module's own folders and names taken from paths.

// The file name of an 8-bit (code-page-936) path without folder and extension.
std::string PathBaseName(std::string_view path);

// A folder beside the module, as a native path ending with "/": kind 2 or 3 the
// module's folder, 4 "DDBL/" and 5 "DDBLM/" in its parent, any other kind the parent.
std::string ModuleFolderPath(int kind);
// The same for a module file at modulePath ("\" or "/" separated); the result
// uses the path's own separator.
std::string ModuleFolderPathOf(std::string_view modulePath, int kind);

// A path beginning "sys\" or "lisp\" (either separator, any case) with that
// beginning replaced by the module folder's name and a separator.
std::string ExpandModulePrefix(std::string_view path, std::string_view moduleFolderName);
std::string ExpandModulePrefix(std::string_view path);

// Whether a file name matches a pattern of "*" and "?", letters compared without
// regard to case; "*.*" matches every name, as the system's file search has it.
bool MatchWildcard(std::string_view pattern, std::string_view name);
