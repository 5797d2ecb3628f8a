#pragma once

#include <functional>
#include <string_view>

#include "platform/host/resbuf.h"

// Scripting the stand-in from LISP. Two functions drive every interactive part:
//   (host-input EVENT ...)   queues events in order; each EVENT is a list whose
//                            head names it: (point 1 2), (keyword "K"), (box 6) ...
//   (host-recorded KIND)     answers what the recorder KIND holds since the last
//                            call and clears it: (host-recorded "alerts") ...
// Each area of the stand-in registers its own event heads and recorder kinds from
// its own source file, so adding one touches nothing else. Registration may run
// from a static initialiser: the tables are built on first use.
//
// Event heads (each registered where its events are handled):
//   (point x y [z])  (entity ENAME [x y])  (keyword "K")  (text "T")  (enter)
//   (right-click)  (cancel)  (key CODE ["shift"] ["ctrl"] ["alt"])  (char "a")
//   (key-down CODE) ... (key-up CODE) (a key held across the events between,
//   Shift 16, Ctrl 17, Alt 18; the filters see its key down and key up alone)
//   (mouse-move px py)  (click px py)  (double-click px py)  (drag x y)
//   (box ANSWER)  (dialog ACTION ARG ...); the host's colour dialog takes
//   (dialog "index" N), (dialog "rgb" R G B), (dialog "book" BOOK NAME R G B),
//   (dialog "bylayer"), (dialog "byblock"), (dialog "ok") and (dialog "cancel")
//   (menu-item TYPE N) (item N of the buttons menu, TYPE 6, or the auxiliary
//   menu, TYPE 11)  (lisp "SOURCE") (run when the host reaches it, as window
//   messages are: between drag samples)
// When events arrive: host-input only queues. Window-message events (keys,
// characters, mouse moves, clicks) reach the message filters when the host pumps
// messages, as a desktop host does: inside input calls, drags and dialogs, which
// take them in queue order, when a break poll (acedUsrBrk) looks for Esc, and
// when the host waits at a prompt again after the current top-level expression
// (the editor reactors have heard LISP end): its own command prompt, or the
// prompt of a command still under way, which the filters then see running. What
// was sent to the command line meanwhile runs next, before the script's next
// expression. Input events (points, picks, keywords, text) wait for the next
// input call. So (progn (host-input '(key 49) '(key 50) '(right-click)) (grread1 nil))
// hands the keys and the click to grread1's drag, and a right click queued by a
// top-level expression of its own reaches the filters with no LISP running.
// A key typed while (key-down 16) holds Shift gives the shifted character.
// (cancel) and (key 27) queue the same event, one Esc press: it waits with the
// input events, and where the host takes it (an input call, a drag, grread, a
// break poll) the filters see its key first and, unless one consumes it, it
// cancels there. A break poll finds it behind queued input events, which stay
// queued. At the prompt of a command under way (the host waiting after the
// top-level expression) it cancels the innermost command: a transparent one
// returns to the command it interrupted. At the command prompt, with no command
// under way, the command line takes it and drops it: the filters see its key,
// the events behind it go on in order, and no later expression meets it.
// Sent text (sendStringToExecute) runs when the host is back at its prompt, one
// input after another: text sent while an input runs waits for it to end.
// Recorder kinds:
//   "commands" (token lists)  "alerts"  "boxes"  "help"  "overlay" (the XOR
//   vectors still shown, (from to colour), a dot as a vector of no length; the
//   query leaves them)  "status"
//   "progress"  "shell"  "menus"  "toolbars"  "dialogs" (each dialog's lines at its
//   opening and end)  "canvas" (each dialog painting as SVG)  "cursor" (the
//   program's cursor moves)  "redraw" (acedRedraw calls: (mode ENAME) or (mode))
//   "colour-dialogs" (each colour dialog's arguments)  "spreadsheets" (the
//   workbooks the spreadsheet program saved)
//   "drag" (each drag sample's matrix, four rows of four reals, then the list of
//   the dragged set's members)  "inputs" (each input call, (CALL "prompt" BASE
//   "keywords"): CALL "point", "corner", "keyword" or "entity", BASE or nil)  "grtext" (texts
//   written into screen fields: (box "text"))  "entmod" (the entity name each
//   acdbEntMod call was handed)
// The source that registers a head or kind documents its answer beside the call.

// Queues the events of one item of host-input. `arguments` are the items after
// the head (nullptr when none); the parser answers false when they are malformed,
// and host-input then answers nil without queueing the rest.
using ScriptEventParser = std::function<bool(const ResBuf* arguments)>;
HOST_API void HostRegisterScriptEvent(std::string_view head, ScriptEventParser parser);

// Answers the recorder's content as a new chain (the caller releases it; nullptr
// is nil) and clears it.
using ScriptRecorder = std::function<ResBuf*()>;
HOST_API void HostRegisterRecorder(std::string_view kind, ScriptRecorder take);

// Defines host-input and host-recorded in a LISP environment (called by the host
// with its other test functions).
void DefineScriptingFunctions();
