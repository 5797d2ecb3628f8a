#pragma once

// The stand-in's own state, shared by its files and not exported: neither
// plug-ins nor tests see it (tests use host_control.h).
#include <memory>

#include "platform/host/documents/document_state.h"
#include "platform/host/lisp_bridge/native_call.h"

enum class EditorEvent;

void ReleaseDocumentVariables(Document& doc);
// Sets the document's own value of a per-document variable without notice, a
// read-only one too: the host's own doing, as when a drawing opens in its view.
void HostSetDocumentVariable(Document& doc, HostStringView name, const ResBuf& value);
// A variable as the stand-in keeps it: TARGET, VIEWDIR and VIEWCTR in world
// coordinates, where acedGetVar answers them in the UCS.
int HostGetStoredVar(HostStringView name, ResBuf* value);
// The world point of a point in the display coordinates of a view (target and
// direction in world coordinates, twist in radians), before that view is current.
void HostDisplayToWorld(const double display[3], const double target[3], const double direction[3], double twist,
                        double world[3]);
// The texts written to MODEMACRO, for the "status" recorder.
void RecordStatusLine(HostStringView text);
void ResetStatusLine();
void ResetHostVariables();

void ResetCommands();
void ResetActiveCommands();
// The innermost command under way ends alone; the one it interrupted goes on.
void HostEndInnermostCommand(EditorEvent end);
// Whether the innermost command under way is a transparent one inside another.
bool HostTransparentUnderWay();
// Esc at the prompt of a command under way in the current drawing: the innermost
// command is cancelled and a command it interrupted goes on at its own prompt.
void HostCancelInnermostCommand();
// The current drawing closes: its commands are cancelled, every level reported.
void ReleaseDocumentCommands();
void ResetPointInput();
void ResetRedraws();
void ResetTemporaryGraphics();
// A new view is drawn afresh: the temporary vectors are gone.
void HostClearOverlay();
// The text of the last keyword or text that answered an input call (acedGetInput).
void HostSetInputText(HostStringView text);
// The open documents (documents.cpp), which only the document manager changes.
void AddDocument(std::unique_ptr<Document> doc);
void RemoveDocument(Document* doc);
void SetCurrentDocument(Document* doc);
void ResetDocuments();
void ResetConfig();
