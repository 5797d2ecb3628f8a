#pragma once

// What the stand-in keeps for each open document, for its own files and tests;
// plug-ins know a document by pointer only (documents.h).
#include <map>
#include <memory>
#include <vector>

#include "platform/host/documents/document_lisp.h"
#include "platform/host/resbuf.h"

struct Module;

namespace db {
struct Drawing;
}

struct NativeDefinition {
  short code = 0;
  Module* module = nullptr;
};

struct Document {
  int id = 0;
  HostString fileName;   // the drawing's path as LISP sees it
  DocumentLisp lisp;
  std::map<HostString, NativeDefinition> natives;  // keyed by upper-case name
  std::map<HostString, ResBuf*> variables;         // per-document system variables
  HostString pendingInput;                         // sendStringToExecute text not yet run
  std::vector<HostString> commandsUnderWay;        // innermost last (CMDNAMES)
  std::unique_ptr<db::Drawing> drawing;            // made on first use
};

// The open documents, in the order they were opened.
HOST_API std::vector<Document*> HostDocuments();
