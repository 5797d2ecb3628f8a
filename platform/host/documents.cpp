/*
 * Keeps the open documents, the current one and the document-manager reactors, and runs text
 * queued for a document's command line. HostOpenDocument gives each document its own LISP
 * environment, tells reactors, loads a DXF path, makes the document current and sets DWGNAME and
 * DWGPREFIX before broadcasting the load message; HostCloseDocument undoes this with the closing
 * document current. sendStringToExecute only appends to pendingInput; HostRunPendingCommands later
 * cuts complete inputs off and hands each to LISP or to the command machinery.
 */
#include "platform/host/documents.h"

#include <algorithm>

#include "platform/host/commands.h"
#include "platform/host/database/drawings.h"
#include "platform/host/document_lisp.h"
#include "platform/host/entities.h"
#include "platform/host/host_state.h"
#include "platform/host/output.h"
#include "platform/host/paths.h"
#include "platform/host/sysvars.h"

namespace {

// Each Document lives behind a unique_ptr, so its address stays fixed while the vector grows and
// the pointers handed out hold until it closes.
std::vector<std::unique_ptr<Document>>& Documents() {
  static std::vector<std::unique_ptr<Document>> documents;
  return documents;
}

Document* current = nullptr;
// Counts every document ever opened, so ids and default names keep rising after closes; only
// ResetDocuments restarts it.
int documentsOpened = 0;

std::vector<DocManagerReactor*>& Reactors() {
  static std::vector<DocManagerReactor*> reactors;
  return reactors;
}

template <typename Call>
void Notify(Call call) {
  // Walks a copy so a reactor may add or remove reactors while called; removed ones are skipped,
  // added ones wait for the next event.
  const std::vector<DocManagerReactor*> snapshot = Reactors();
  for (DocManagerReactor* reactor : snapshot)
    if (std::find(Reactors().begin(), Reactors().end(), reactor) != Reactors().end()) call(reactor);
}

void MakeCurrent(Document* doc) {
  // Making the current document current again notifies nobody; a null document clears current
  // without notifying.
  if (current == doc) return;
  current = doc;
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
  // After leading blanks, an opening parenthesis sends all the rest to the document's LISP as one
  // source.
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

// The string starts null so SetString has nothing to replace; the local value is released once
// HostForceVar returns.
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
  // "C:\work\plan.dxf" gives prefix "C:\work\" and name "plan.dxf"; "Drawing2.dwg" has no slash,
  // so the prefix is the program folder and the name is the whole file name.
  size_t slash = doc.fileName.find_last_of(HostFromUtf8("/\\"));
  HostString prefix = slash == HostString::npos ? HostLispPath(HostProgramFolder() + "/") : doc.fileName.substr(0, slash + 1);
  SetText("DWGPREFIX", prefix);
  SetText("DWGNAME", slash == HostString::npos ? doc.fileName : doc.fileName.substr(slash + 1));
}

}  // namespace

Document* curDoc() { return current; }

std::vector<Document*> HostDocuments() {
  std::vector<Document*> out;
  for (const auto& doc : Documents()) out.push_back(doc.get());
  return out;
}

HostString DocumentFileName(const Document* doc) { return doc ? doc->fileName : HostString(); }

// The activate and wrap-up flags are not used: text is only queued here, never run.
int sendStringToExecute(Document* doc, HostStringView text, bool, bool, bool echo) {
  if (!doc) return RTERROR;
  // The echo shows the text as typed at a fresh command-line prompt.
  if (echo) acutPrintf(HostFromUtf8("\n") + HostString(text));
  doc->pendingInput += text;
  return RTNORM;
}

void HostRunPendingCommands() {
  Document* doc = current;
  // Stops once an input makes another document current or closes this one; that document's text
  // waits.
  while (doc && doc == current) {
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
    RunInput(*doc, input);
  }
}

// Null and duplicate reactors are ignored, so each is called once per event.
void AddDocManagerReactor(DocManagerReactor* reactor) {
  if (reactor && std::find(Reactors().begin(), Reactors().end(), reactor) == Reactors().end())
    Reactors().push_back(reactor);
}

void RemoveDocManagerReactor(DocManagerReactor* reactor) { std::erase(Reactors(), reactor); }

Document* HostOpenDocument(HostStringView path) {
  auto doc = std::make_unique<Document>();
  doc->id = ++documentsOpened;
  doc->fileName = path.empty() ? HostFromUtf8("Drawing" + std::to_string(doc->id) + ".dwg") : HostString(path);
  doc->lisp = DocumentLisp(Lisp().create());
  Document* opened = doc.get();
  Documents().push_back(std::move(doc));
  // Reactors hear of the document before its drawing loads and before it becomes current.
  Notify([opened](DocManagerReactor* r) { r->documentCreated(opened); });
  if (HostUpper(path).ends_with(HostFromUtf8(".DXF"))) HostLoadDrawing(opened, HostNativePath(path));
  MakeCurrent(opened);
  SetDrawingNameVariables(*opened);
  // The broadcast comes last, so modules see the new drawing current with its name variables set.
  HostBroadcast(kLoadDwgMsg);
  return opened;
}

void HostCloseDocument(Document* doc) {
  auto& docs = Documents();
  auto found = std::find_if(docs.begin(), docs.end(), [doc](const auto& d) { return d.get() == doc; });
  if (found == docs.end()) return;
  // Modules hear of the closing with the closing drawing current.
  Document* previous = current;
  current = doc;
  HostBroadcast(kUnloadDwgMsg);
  Notify([doc](DocManagerReactor* r) { r->documentToBeDestroyed(doc); });
  ReleaseDocumentVariables(*doc);
  // Searched again because the broadcast and notifications may have changed the vector, which
  // would leave found stale.
  docs.erase(std::find_if(docs.begin(), docs.end(), [doc](const auto& d) { return d.get() == doc; }));
  // Cleared so MakeCurrent sees a change and notifies even when next is the document current
  // before the close.
  current = nullptr;
  // Closing a non-current document keeps the current one; closing the current one makes the newest
  // remaining document current, or none.
  Document* next = previous != doc ? previous : (docs.empty() ? nullptr : docs.back().get());
  MakeCurrent(next);
}

void HostActivateDocument(Document* doc) { MakeCurrent(doc); }

// Reactors are dropped only after every close, so they still hear each document go, newest first.
void ResetDocuments() {
  while (!Documents().empty()) HostCloseDocument(Documents().back().get());
  documentsOpened = 0;
  Reactors().clear();
}
