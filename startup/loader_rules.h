#pragma once

#include <string>
#include <string_view>
#include <vector>

// The start-up loader's rules, on UTF-8 texts: which modules it loads, under which
// suffix, and how a LISP file is handed to the command line.

// Base names of the modules loaded at start-up, in order: the product's list for
// ProfName 1 or 5, then "Barsmith" when RunMode is 0.
std::vector<std::string> StartupModules(int profName, int runMode);

// The module-name suffix for the host's ACADVER: the integer part of its first four
// characters, 15 to 18 giving "2k", "2k4", "2k7", "2k10"; empty otherwise.
std::string HostSuffix(std::string_view acadver);

// 0 not a module file, 1 "lsp", 2 "arx", 3 "vlx", 4 "fas" (extension without case).
int ModuleFileKind(std::string_view name);

// The path with every "\" turned into "/".
std::string ForwardSlashes(std::string_view path);

// (load "<folder><name>") and a line end. Every "\" becomes "/", so none is left
// to escape; a double quote and line breaks are escaped for the LISP string.
std::string LispLoadExpression(std::string_view folder, std::string_view name);
