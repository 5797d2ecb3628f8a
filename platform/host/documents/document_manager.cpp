#include "platform/host/documents/document_manager.h"

#include <algorithm>
#include <vector>

#include "platform/host/commands/commands.h"
#include "platform/host/database/drawings.h"
#include "platform/host/documents/document_lisp.h"
#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/host_state.h"
#include "platform/host/modules/entry_point.h"
#include "platform/host/paths.h"

namespace {

int documentsOpened = 0;

std::vector<Document*>& ClosesPending() {
  static std::vector<Document*> pending;
  return pending;
}

std::vector<DocManagerReactor*>& Reactors() {
  static std::vector<DocManagerReactor*> reactors;
  return reactors;
}

template <typename Call>
void Notify(Call call) {
  const std::vector<DocManagerReactor*> snapshot = Reactors();
  for (DocManagerReactor* reactor : snapshot)
    if (std::find(Reactors().begin(), Reactors().end(), reactor) != Reactors().end()) call(reactor);
}

void MakeCurrent(Document* doc) {
  if (curDoc() == doc) return;
  SetCurrentDocument(doc);
  if (doc) Notify([doc](DocManagerReactor* r) { r->documentBecameCurrent(doc); });
}

bool IsBlank(ACHAR c) { return c == ' ' || c == '\n' || c == '\r' || c == '\t'; }

// One complete command-line input: a LISP expression, or a command followed by its
// answers separated by blanks.
void RunInput(Document& doc, HostStringView text) {
  size_t start = 0;
  while (start < text.size() && IsBlank(text[start])) ++start;
  text = text.substr(start);
  if (text.empty()) return;
  if (text[0] == '(') {
    Lisp().evalSource(*doc.lisp, text, false, true);
    return;
  }
  std::vector<HostString> words;
  HostString word;
  for (ACHAR c : text) {
    if (IsBlank(c)) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word += c;
    }
  }
  if (!word.empty()) words.push_back(word);
  if (HostCommandDefined(words[0])) {
    HostRunCommand(words[0]);
    return;
  }
  ChainBuilder tokens;
  for (const HostString& w : words) tokens.AddString(w);
  acedCommand(tokens.Head());
}

void SetText(const char* variable, HostStringView text) {
  ResBuf value;
  value.type = RTSTR;
  value.value.string = nullptr;
  SetString(&value, text);
  HostForceVar(HostFromUtf8(variable), value);
  ReleaseValue(value);
}

// DWGNAME and DWGPREFIX of the current drawing: a new drawing lies in the program folder.
void SetDrawingNameVariables(const Document& doc) {
  size_t slash = doc.fileName.find_last_of(HostFromUtf8("/\\"));
  HostString prefix = slash == HostString::npos ? HostLispPath(HostProgramFolder() + "/") : doc.fileName.substr(0, slash + 1);
  SetText("DWGPREFIX", prefix);
  SetText("DWGNAME", slash == HostString::npos ? doc.fileName : doc.fileName.substr(slash + 1));
}

// True while the loop below runs an input: the LISP of that input, back at its
// top level, asks for the pending text again, and gets none.
bool runningInput = false;

struct RunningInput {
  RunningInput() { runningInput = true; }
  ~RunningInput() { runningInput = false; }
};

}  // namespace

void HostRunPendingCommands() {
  // The command line runs one input after another: text sent while an input runs
  // (a filter reacting to a message the input queued) waits for that input to
  // end, so text that sends itself again loops here instead of nesting.
  if (runningInput) return;
  for (;;) {
    HostClosePendingDocuments();
    Document* doc = curDoc();
    if (!doc) return;
    HostString& pending = doc->pendingInput;
    // A Ctrl+C (ETX) cancels whatever was typed before it.
    size_t cancel = pending.find_last_of(ACHAR(3));
    if (cancel != HostString::npos) pending.erase(0, cancel + 1);
    // Only text up to a blank or line end is complete; the rest waits for more.
    size_t end = pending.size();
    while (end > 0 && !IsBlank(pending[end - 1])) --end;
    if (end == 0) return;
    HostString input = pending.substr(0, end);
    pending.erase(0, end);
    RunningInput running;
    RunInput(*doc, input);
  }
}

void AddDocManagerReactor(DocManagerReactor* reactor) {
  if (reactor && std::find(Reactors().begin(), Reactors().end(), reactor) == Reactors().end())
    Reactors().push_back(reactor);
}

void RemoveDocManagerReactor(DocManagerReactor* reactor) { std::erase(Reactors(), reactor); }

Document* HostOpenDocument(HostStringView path) {
  auto doc = std::make_unique<Document>();
  // A drawing the host cannot read opens nothing: an empty drawing under the
  // file's name would replace the file with nothing on its next save.
  if (HostUpper(path).ends_with(HostFromUtf8(".DXF")) && !HostLoadDrawing(doc.get(), HostNativePath(path)))
    return nullptr;
  doc->id = ++documentsOpened;
  doc->fileName = path.empty() ? HostFromUtf8("Drawing" + std::to_string(doc->id) + ".dwg") : HostString(path);
  doc->lisp = DocumentLisp(Lisp().create());
  Document* opened = doc.get();
  AddDocument(std::move(doc));
  Notify([opened](DocManagerReactor* r) { r->documentCreated(opened); });
  MakeCurrent(opened);
  SetDrawingNameVariables(*opened);
  HostBroadcast(kLoadDwgMsg);
  return opened;
}

void HostCloseDocument(Document* doc) {
  const std::vector<Document*> docs = HostDocuments();
  if (std::find(docs.begin(), docs.end(), doc) == docs.end()) return;
  std::erase(ClosesPending(), doc);
  // Modules hear of the closing with the closing drawing current, its commands
  // cancelled first.
  Document* previous = curDoc();
  SetCurrentDocument(doc);
  ReleaseDocumentCommands();
  HostBroadcast(kUnloadDwgMsg);
  Notify([doc](DocManagerReactor* r) { r->documentToBeDestroyed(doc); });
  ReleaseDocumentVariables(*doc);
  RemoveDocument(doc);
  SetCurrentDocument(nullptr);
  const std::vector<Document*> left = HostDocuments();
  Document* next = previous != doc ? previous : (left.empty() ? nullptr : left.back());
  MakeCurrent(next);
}

void HostActivateDocument(Document* doc) { MakeCurrent(doc); }

void HostCloseDocumentLater(Document* doc) {
  if (doc && std::find(ClosesPending().begin(), ClosesPending().end(), doc) == ClosesPending().end())
    ClosesPending().push_back(doc);
}

void HostClosePendingDocuments() {
  while (!ClosesPending().empty()) HostCloseDocument(ClosesPending().front());
}

void ResetDocuments() {
  while (!HostDocuments().empty()) HostCloseDocument(HostDocuments().back());
  ClosesPending().clear();
  documentsOpened = 0;
  Reactors().clear();
}
