/*
 * Owns the open documents and the pointer to the current one, with no notifications: the document
 * manager opens, closes and notifies through AddDocument, RemoveDocument and SetCurrentDocument.
 * sendStringToExecute only echoes its text and queues it in the document's pendingInput.
 */
#include "platform/host/documents/documents.h"

#include <memory>
#include <vector>

#include "platform/host/database/drawings.h"
#include "platform/host/host_state.h"
#include "platform/host/output.h"

namespace {

std::vector<std::unique_ptr<Document>>& Documents() {
  static std::vector<std::unique_ptr<Document>> documents;
  return documents;
}

Document* current = nullptr;

}  // namespace

Document* curDoc() { return current; }

std::vector<Document*> HostDocuments() {
  std::vector<Document*> out;
  for (const auto& doc : Documents()) out.push_back(doc.get());
  return out;
}

HostString DocumentFileName(const Document* doc) { return doc ? doc->fileName : HostString(); }

int sendStringToExecute(Document* doc, HostStringView text, bool, bool, bool echo) {
  if (!doc) return RTERROR;
  // The echo shows the text as typed at a fresh command-line prompt.
  if (echo) acutPrintf(HostFromUtf8("\n") + HostString(text));
  doc->pendingInput += text;
  return RTNORM;
}

void AddDocument(std::unique_ptr<Document> doc) { Documents().push_back(std::move(doc)); }

void RemoveDocument(Document* doc) {
  // The Document is destroyed here while current is left unchanged, so the caller resets current
  // itself.
  std::erase_if(Documents(), [doc](const auto& d) { return d.get() == doc; });
}

void SetCurrentDocument(Document* doc) { current = doc; }
