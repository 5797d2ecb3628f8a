/*
 * String rules behind the loader, none touching the host: the start-up module list, the version
 * suffix, module kinds by extension, and the LISP load expression.
 */
#include "startup/loader_rules.h"

namespace {

// Folds only ASCII A to Z, so any other byte, UTF-8 ones included, must match exactly.
bool EqualsNoCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
    if (lower(a[i]) != lower(b[i])) return false;
  }
  return true;
}

}  // namespace

std::vector<std::string> StartupModules(int profName, int runMode) {
  std::vector<std::string> modules;
  // Any other ProfName, including the -1 of a missing key, yields at most "Barsmith".
  if (profName == 1 || profName == 5) {
    modules.push_back("vok");
    if (profName == 5) modules.push_back("pib");
    modules.push_back("Elkhorn");
    modules.push_back("Dunmore");
    if (runMode == 0) modules.push_back("Copperly");
    for (const char* name : {"Fenwick", "Brimley", "Ashford", "Letterbay"}) modules.push_back(name);
  }
  if (runMode == 0) modules.push_back("Barsmith");
  return modules;
}

std::string HostSuffix(std::string_view acadver) {
  // Only the integer part of the leading number counts ("16.2s" gives 16); a
  // text without one gives 0.
  auto prefix = acadver.substr(0, 4);
  while (!prefix.empty() && prefix.front() == ' ') prefix.remove_prefix(1);
  int major = 0;
  for (const char c : prefix) {
    if (c < '0' || c > '9') break;
    major = major * 10 + (c - '0');
  }
  switch (major) {
    case 15: return "2k";
    case 16: return "2k4";
    case 17: return "2k7";
    case 18: return "2k10";
    default: return {};
  }
}

int ModuleFileKind(std::string_view name) {
  // The last dot decides: "a.b.LSP" gives kind 1, while "name." leaves an empty extension and kind
  // 0.
  const auto dot = name.rfind('.');
  if (dot == std::string_view::npos) return 0;
  const auto extension = name.substr(dot + 1);
  const char* kinds[] = {"lsp", "arx", "vlx", "fas"};
  // Index plus one keeps 0 free for "not a module file".
  for (int i = 0; i < 4; ++i)
    if (EqualsNoCase(extension, kinds[i])) return i + 1;
  return 0;
}

std::string ForwardSlashes(std::string_view path) {
  std::string out(path);
  for (auto& c : out)
    if (c == '\\') c = '/';
  return out;
}

std::string LispLoadExpression(std::string_view folder, std::string_view name) {
  std::string quoted;
  for (const char c : ForwardSlashes(std::string(folder) + std::string(name))) {
    if (c == '"') quoted += "\\\"";
    else if (c == '\n') quoted += "\\n";
    else if (c == '\r') quoted += "\\r";
    else quoted += c;
  }
  // Example: folder "C:\Tools\" with name "a.lsp" gives (load "C:/Tools/a.lsp") and a newline.
  return "(load \"" + quoted + "\")\n";
}
