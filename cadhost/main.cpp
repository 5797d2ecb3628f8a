// The host stand-in program: started in the program folder, it loads the module
// that acad.rx names, opens a first drawing and runs LISP from its console or, with
// /b, from a file.
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/modules/linker.h"
#include "platform/host/output.h"
#include "platform/host/paths.h"
#include "platform/lisp/lisp.h"

namespace {

std::string CurrentFolder() {
  char buffer[4096];
  return ::getcwd(buffer, sizeof buffer) ? buffer : ".";
}

std::string ProgramFileFolder() {
  char buffer[4096];
  ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
  if (n <= 0) return ".";
  std::string path(buffer, static_cast<size_t>(n));
  return path.substr(0, path.find_last_of('/'));
}

// The command line as the system hands it to a program: arguments that hold a
// blank stand in double quotes.
std::string CommandLineText(int argc, char** argv) {
  std::string text;
  for (int i = 0; i < argc; ++i) {
    const std::string arg = argv[i];
    if (i > 0) text += ' ';
    text += arg.find_first_of(" \t") == std::string::npos ? arg : '"' + arg + '"';
  }
  return text;
}

std::string ReadFile(const std::string& path, bool& ok) {
  std::ifstream in(path, std::ios::binary);
  ok = static_cast<bool>(in);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// How far the parentheses of the text are open, strings and comments aside.
int OpenDepth(const std::string& text) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (inString) {
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == ';') {
      while (i < text.size() && text[i] != '\n') ++i;
    } else if (c == '(') {
      ++depth;
    } else if (c == ')') {
      --depth;
    }
  }
  return depth;
}

void RunConsole() {
  std::string pending;
  std::string line;
  HostPrintUtf8("\n命令: ");
  while (std::getline(std::cin, line)) {
    pending += line + "\n";
    if (OpenDepth(pending) > 0) continue;
    Document* doc = curDoc();
    if (!doc) break;
    size_t start = pending.find_first_not_of(" \t\r\n");
    if (start != std::string::npos && pending[start] == '(') {
      lisp::EvalSource(*doc->lisp, HostFromUtf8(pending), true, true);
    } else if (start != std::string::npos) {
      sendStringToExecute(doc, HostFromUtf8(pending.substr(start)), true, false, false);
    }
    pending.clear();
    HostRunPendingCommands();
    HostPrintUtf8("\n命令: ");
  }
}

}  // namespace

int main(int argc, char** argv) {
  HostOptions options;
  options.release = HOST_RELEASE;
  options.programFolder = CurrentFolder();
  options.hostFolder = ProgramFileFolder();
  options.commandLine = CommandLineText(argc, argv);
  std::string drawing;
  std::string script;
  // Options are the known words alone: any other argument, an absolute path
  // beginning with '/' too, is the drawing.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "/nologo") continue;
    if (arg == "/p" && i + 1 < argc) {
      options.profile = argv[++i];
    } else if (arg == "/b" && i + 1 < argc) {
      script = argv[++i];
      options.batch = true;
    } else if (arg != "/p" && arg != "/b" && !arg.empty() && drawing.empty()) {
      drawing = arg;
    } else {
      std::fprintf(stderr, "cadhost: unknown argument '%s'\n", arg.c_str());
      return 2;
    }
  }

  HostStart(options);
  // The first drawing is open when the modules of acad.rx load, so they hear of it
  // as of any drawing open at their load. A drawing that cannot be read leaves the
  // host with a new one instead.
  if (drawing.empty() || !HostOpenDocument(HostLispPath(NativePathFromUtf8(drawing)))) HostOpenDocument();
  bool ok = false;
  std::string loader = ReadFile(options.programFolder + "/acad.rx", ok);
  if (ok) {
    std::istringstream words(loader);
    std::string token;
    if (words >> token) acedArxLoad(HostFromUtf8(token + ".arx"));
  }
  HostRunPendingCommands();

  int status = 0;
  if (!script.empty()) {
    std::string source = ReadFile(NativePathFromUtf8(script), ok);
    if (!ok) {
      std::fprintf(stderr, "cadhost: cannot read '%s'\n", script.c_str());
      status = 1;
    } else if (Document* doc = curDoc()) {
      lisp::EvalSource(*doc->lisp, HostFromCp936(source), false, true);
      HostRunPendingCommands();
    }
  } else {
    RunConsole();
  }
  HostQuit();
  HostPrintUtf8("\n");
  return status;
}
