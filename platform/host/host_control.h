#pragma once

// The stand-in's controls: what the host program and tests use to run the host
// (start and quit, open and close drawings, run commands, queue input, read the
// recorders). The documents and modules the controls hand out are the stand-in's
// state, which its own files read without the controls: document_state.h and
// modules.h, included here for the controls' users. Plug-ins never include this
// header; the other headers of platform/host hold the calls a plug-in may use.
#include <string>
#include <vector>

#include "platform/host/documents/document_state.h"
#include "platform/host/modules/modules.h"
#include "platform/host/resbuf.h"

// The host's life cycle.
struct HostOptions {
  std::string release = "18.0";  // ACADVER
  std::string programFolder;     // working folder; empty: the current folder
  std::string profile;           // /p
  std::string commandLine;       // as the system handed it over, program first
  std::string hostFolder;        // the host program's own folder
  bool batch = false;            // /b: an input request with an empty queue answers Esc
  bool echo = true;              // command-line output to standard output
};

HOST_API void HostStart(const HostOptions& options);
// Pre-quit message, drawings closed, plug-ins unloaded, state cleared, in the host's order.
HOST_API void HostQuit();
HOST_API const HostOptions& HostCurrentOptions();
// The command line the host reports as its own (tests set it without restarting).
HOST_API void HostSetCommandLine(const std::string& text);

// Sends a message to every loaded module, in load order (unload and pre-quit in
// reverse order).
HOST_API void HostBroadcast(int message);
HOST_API void HostUnloadAll();

// Opening a drawing sends every loaded plug-in the drawing-opened message;
// closing sends drawing-closing first.
HOST_API Document* HostOpenDocument(HostStringView path = {});
HOST_API void HostCloseDocument(Document* doc);
HOST_API void HostActivateDocument(Document* doc);
// A script may close the drawing it runs in: the close waits until the running
// top-level expression has returned (HostClosePendingDocuments, which the host
// calls then and before it runs pending commands).
HOST_API void HostCloseDocumentLater(Document* doc);
HOST_API void HostClosePendingDocuments();
// Runs what sendStringToExecute queued for the current document.
HOST_API void HostRunPendingCommands();

// The drawing loaded into a document (HostOpenDocument with a path), and saving
// the current drawing; both answer false with a message on failure.
HOST_API bool HostLoadDrawing(Document* doc, const std::string& nativePath);
HOST_API bool HostSaveDrawing(const std::string& nativePath);
// The current drawing's UCS (world axes) and view.
HOST_API void HostSetUcs(const double origin[3], const double xAxis[3], const double yAxis[3]);
HOST_API void HostSetView(const double target[3], const double direction[3], double twist);
// Marks a selection set as held by LISP: acedSSFree then leaves it valid.
HOST_API void HostSSHeldByLisp(const AdsName& set);

// Commands.
HOST_API bool HostCommandDefined(HostStringView name);
// Runs a registered command (or a host command the stand-in knows) by name, with
// the editor notifications around it.
HOST_API int HostRunCommand(HostStringView name);

// System variables: read-only variables are set here.
HOST_API void HostDefineVar(HostStringView name, const ResBuf& value, bool perDocument, bool readOnly);
HOST_API void HostForceVar(HostStringView name, const ResBuf& value);
// The next change of the variable fails: reactors hear sysVarWillChange and then
// sysVarChanged with success false; the value stays.
HOST_API void HostFailNextVarChange(HostStringView name);
// A drawing's own value of a per-document variable, as its file gives it: taken
// without notice, and only where the value's type suits the variable.
HOST_API void HostTakeDrawingVariable(Document& doc, HostStringView name, const ResBuf& value);

// Sends a notification to every editor reactor, in the order they were added.
enum class EditorEvent {
  CommandWillStart, CommandEnded, CommandCancelled, CommandFailed,
  LispWillStart, LispEnded, LispCancelled, SysVarWillChange, SysVarChanged,
};
HOST_API void HostNotifyEditor(EditorEvent event, HostStringView text = {}, bool success = true);

// Commands under way in the current drawing, innermost last; each drawing has its
// own. CMDNAMES holds their names joined (a transparent command is named with its
// leading apostrophe, as in "LINE'ZOOM"), CMDACTIVE is 1 while one runs and 3
// while a transparent one runs inside it; the editor reactors hear
// commandWillStart and then the given end, with the name alone ("ZOOM").
HOST_API void HostBeginCommand(HostStringView name);
// Ends the innermost command with CommandEnded, CommandCancelled or CommandFailed;
// a cancel or a failure ends every command under way, and the reactors hear the
// end of each, innermost first.
HOST_API void HostEndCommand(EditorEvent end = EditorEvent::CommandEnded);
HOST_API int HostCommandDepth();

// How many tiled viewports model space shows (1 at start).
HOST_API void HostSetModelViewports(int count);

// The user's input as a queue of events. Tests push events; the console asks the
// user when the queue is empty; in a batch run an empty queue answers as Esc.
enum class InputKind {
  Point, Entity, Keyword, Text, Enter, RightClick, Key, Message, DragSample, DialogAction, UserBreak,
  MenuItem,  // code: the item's number; wParam: 6 buttons menu, 11 auxiliary menu
  Script,    // text: LISP source the host runs when it reaches the event
};

struct InputEvent {
  InputKind kind = InputKind::UserBreak;
  double point[3] = {0, 0, 0};
  AdsName entity;
  HostString text;  // keyword, typed text, dialog action
  int code = 0;     // key code or window message
  int wParam = 0;
  int lParam = 0;
  std::vector<HostString> args;  // a dialog action's arguments
};

HOST_API void HostQueueInput(const InputEvent& event);
// The next event, removed from the queue; false when the queue is empty. An Esc
// (UserBreak) is shown to the filters first, and one they consume is passed over.
HOST_API bool HostNextInput(InputEvent& event);
// The next event without taking it; false when the queue is empty.
HOST_API bool HostPeekInput(InputEvent& event);
// The next event as it stands, window messages included, shown to no filter;
// false when the queue is empty.
HOST_API bool HostTakeInput(InputEvent& event);
HOST_API bool HostInputPending();
HOST_API void HostClearInput();

// Window messages: the host shows the window messages at the head of the queue to
// the window-message filters before an input call takes its event, and, when it
// waits at a prompt of its own (atPrompt set: the command prompt, or the prompt of
// a command under way), a right click there too, and an Esc there: at the prompt
// of a command under way it cancels the innermost command, at the command prompt
// it is dropped. An input call that takes a right click shows it to the filters
// first as well.
HOST_API void HostPumpMessages(bool atPrompt);
// Shows a queued window message to the filters, an Esc (UserBreak) as its key;
// answers the character a key or character message types that no filter consumed
// (0 for none; 27 for an Esc that reaches the host).
HOST_API unsigned HostDeliverMessageEvent(const InputEvent& event);
// Script events run like window messages: when the host reaches them between
// other input (a test writing a setting in the middle of a drag).
HOST_API void HostRunScriptEvent(const InputEvent& event);

// Whether printed text also goes to standard output (default true).
HOST_API void HostSetEcho(bool echo);

// Recorders: each take answers what was recorded since the last take and clears it.
// Empties every recorder registered for host-recorded (the host does so when it starts).
HOST_API void HostClearRecorders();
// Everything printed on the command line, as UTF-8.
HOST_API std::string HostTakeTranscript();
// Every command token sent, one text per token (UTF-8).
HOST_API std::vector<std::string> HostTakeCommandTokens();
// Every module name given to acedArxLoad, as given (UTF-8), whether the load
// succeeded or not.
HOST_API std::vector<std::string> HostTakeArxLoadRequests();
// Every alert shown, as UTF-8.
HOST_API std::vector<std::string> HostTakeAlerts();
// Every temporary vector drawn.
struct GrDrawRecord {
  double from[3];
  double to[3];
  int colour;
  int highlight;
};
HOST_API std::vector<GrDrawRecord> HostTakeGrDraws();
// The vectors shown now: an XOR vector drawn again (either way round) is gone, a
// vector of no length shows nothing, and a change of the view clears them all.
HOST_API std::vector<GrDrawRecord> HostShownVectors();
// The shell's execute requests, each "<verb> <native file>" in UTF-8;
// (host-recorded "shell") answers them as a list of texts.
HOST_API std::vector<std::string> HostTakeShellRequests();
// Every menu call (acedMenuCmd), as UTF-8.
HOST_API std::vector<std::string> HostTakeMenuCalls();
// The status bar's progress-meter calls, each as "meter LABEL MIN MAX",
// "position POS" or "restore" (UTF-8); (host-recorded "progress") answers them
// as a list of these texts.
HOST_API std::vector<std::string> HostTakeProgressCalls();
