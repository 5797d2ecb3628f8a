/*
 * Starts and stops the host. HostStart keeps a copy of the options, empties the output recorders
 * and temporary graphics, defines the system variables, sets the ACAD support path, registers the
 * scripting and test functions, and creates the desktop. HostQuit tears this down: pre-quit
 * broadcast, pending commands, every drawing closed, plug-ins unloaded, then each piece of state
 * reset. The options copy is the one piece of state shared by the helpers here, the start and the
 * option accessors.
 */
#include "platform/host/host_control.h"

#include "platform/host/automation/automation_controls.h"
#include "platform/host/command_effects/command_engine.h"
#include "platform/host/commands/commands.h"
#include "platform/host/config.h"
#include "platform/host/database/lisp_definitions.h"
#include "platform/host/database/viewports.h"
#include "platform/host/desktop/desktop_control.h"
#include "platform/host/documents/documents.h"
#include "platform/host/host_state.h"
#include "platform/host/input/input.h"
#include "platform/host/modules/entry_point.h"
#include "platform/host/output.h"
#include "platform/host/scripting/scripting.h"
#include "platform/host/scripting/test_functions.h"
#include "platform/host/views/progress_meter.h"
#include "platform/host/views/sysvars.h"
#include "platform/win/registry.h"

namespace {

// Written only by HostStart (whole) and HostSetCommandLine (commandLine); read for ACADVER,
// ACADPREFIX, CPROFILE and the profile registry key.
HostOptions options;
// The drawing view's client size in pixels (SCREENSIZE).
constexpr int ScreenWidth = 800, ScreenHeight = 600;

// Only the string helper calls ReleaseValue after HostDefineVar, for what SetString put in the
// item; the numeric and point items hold no storage of their own.
void DefineString(const char* name, const std::string& value, bool perDocument = false, bool readOnly = false) {
  ResBuf item;
  item.type = RTSTR;
  item.value.string = nullptr;
  SetString(&item, HostFromUtf8(value));
  HostDefineVar(HostFromUtf8(name), item, perDocument, readOnly);
  ReleaseValue(item);
}

// Shorts default to one global, writable value.
void DefineShort(const char* name, short value, bool perDocument = false, bool readOnly = false) {
  ResBuf item;
  item.type = RTSHORT;
  item.value.integer = value;
  HostDefineVar(HostFromUtf8(name), item, perDocument, readOnly);
}

// Reals default to a per-document value and can never be read-only.
void DefineReal(const char* name, double value, bool perDocument = true) {
  ResBuf item;
  item.type = RTREAL;
  item.value.real = value;
  HostDefineVar(HostFromUtf8(name), item, perDocument, false);
}

// Points are always per-document.
void DefinePoint(const char* name, double x, double y, double z, bool readOnly = false) {
  ResBuf item;
  item.type = RT3DPOINT;
  item.value.point[0] = x;
  item.value.point[1] = y;
  item.value.point[2] = z;
  HostDefineVar(HostFromUtf8(name), item, true, readOnly);
}

// An empty profile is reported under this name both in CPROFILE and in the registry key lookup, so
// the two stay in step.
std::string ProfileName() { return options.profile.empty() ? "<<Unnamed Profile>>" : options.profile; }

// The system variables the stand-in keeps; plug-ins and tests may define more.
void DefineVariables() {
  DefineString("ACADVER", options.release, false, true);
  // With an empty programFolder this gives "/".
  DefineString("ACADPREFIX", options.programFolder + "/", false, true);
  DefineString("CLAYER", "0", true);
  DefineString("CECOLOR", "BYLAYER", true);
  DefineString("CELTYPE", "BYLAYER", true);
  DefineString("TEXTSTYLE", "Standard", true);
  DefineString("DIMSTYLE", "Standard", true);
  DefineString("MODEMACRO", "", true);
  DefineString("CTAB", "Model", true);
  DefineString("CMDNAMES", "", true, true);
  DefineString("MENUNAME", "acad");
  DefineString("LOGINNAME", "user", false, true);
  DefineString("DWGPREFIX", "", true, true);
  DefineString("DWGNAME", "", true, true);
  DefineString("WSCURRENT", "AutoCAD Classic");
  DefineString("CPROFILE", ProfileName(), false, true);
  // Five each of per-document text, short and real user variables; the reals are per-document
  // through DefineReal's default.
  for (const char* name : {"USERS1", "USERS2", "USERS3", "USERS4", "USERS5"}) DefineString(name, "", true);
  for (const char* name : {"USERI1", "USERI2", "USERI3", "USERI4", "USERI5"}) DefineShort(name, 0, true);
  for (const char* name : {"USERR1", "USERR2", "USERR3", "USERR4", "USERR5"}) DefineReal(name, 0.0);
  DefineShort("CMDECHO", 1);
  DefineShort("NOMUTT", 0);
  DefineShort("CMDACTIVE", 0, true, true);
  DefineShort("OSMODE", 4133);
  DefineShort("ORTHOMODE", 0, true);
  DefineShort("SNAPMODE", 0, true);
  DefineShort("GRIDMODE", 0, true);
  DefineShort("PICKFIRST", 1);
  DefineShort("HIGHLIGHT", 1);
  DefineShort("FILEDIA", 1);
  DefineShort("TILEMODE", 1, true);
  DefineShort("LUNITS", 2, true);
  DefineShort("LUPREC", 4, true);
  DefineShort("AUNITS", 0, true);
  DefineShort("AUPREC", 0, true);
  DefineShort("ANGDIR", 0, true);
  DefineShort("CVPORT", 2, true);
  DefineShort("PICKSTYLE", 1);
  DefineShort("PICKBOX", 3);
  DefineShort("APERTURE", 10);
  DefineShort("VIEWMODE", 0, true);
  DefineShort("ERRNO", 0);
  DefineShort("ATTDIA", 0);
  DefineShort("ATTREQ", 1);
  DefineShort("EXPERT", 0);
  DefineShort("OSNAPCOORD", 2);
  DefineShort("UCSFOLLOW", 0, true);
  DefineShort("INSUNITS", 4, true);
  DefineShort("BLIPMODE", 0, true);
  DefineShort("REGENMODE", 1, true);
  DefineShort("UNDOCTL", 5, true, true);  // undo on, auto
  DefineReal("ANGBASE", 0.0);
  DefineReal("TEXTSIZE", 2.5);
  DefineReal("LTSCALE", 1.0);
  // VIEWSIZE matches the height of EXTMAX, and VIEWCTR (210, 148.5) is the middle of EXTMIN to
  // EXTMAX.
  DefineReal("VIEWSIZE", 297.0);
  DefineReal("ELEVATION", 0.0);
  // Kept in world coordinates and answered in the UCS, so only views set it.
  DefinePoint("VIEWCTR", 210.0, 148.5, 0.0, true);
  // The virtual screen has the shape of the drawing view.
  DefinePoint("VSMIN", -10000.0 * ScreenWidth / ScreenHeight, -10000.0, 0.0);
  // With an 800 by 600 view the x bounds come to about ±13333.33 against ±10000 in y.
  DefinePoint("VSMAX", 10000.0 * ScreenWidth / ScreenHeight, 10000.0, 0.0);
  DefinePoint("EXTMIN", 0.0, 0.0, 0.0);
  DefinePoint("EXTMAX", 420.0, 297.0, 0.0);
  DefinePoint("UCSORG", 0.0, 0.0, 0.0);
  DefinePoint("UCSXDIR", 1.0, 0.0, 0.0);
  DefinePoint("UCSYDIR", 0.0, 1.0, 0.0);
  DefinePoint("LASTPOINT", 0.0, 0.0, 0.0);
  // Snap, ortho and polar tracking; COORDS 1 shows the cursor's coordinates.
  DefineReal("SNAPANG", 0.0);
  DefinePoint("SNAPUNIT", 10.0, 10.0, 0.0);
  DefineShort("SNAPTYPE", 0, true);
  DefineShort("AUTOSNAP", 63);
  DefineShort("POLARMODE", 0);
  DefineString("POLARADDANG", "");
  // π/2 radians, 90 degrees; POLARANG and POLARDIST are global rather than per-document.
  DefineReal("POLARANG", 1.5707963267948966, false);
  DefineReal("POLARDIST", 0.0, false);
  DefineShort("COORDS", 1);
  ResBuf screen;
  screen.type = RTPOINT;
  screen.value.point[0] = ScreenWidth;
  screen.value.point[1] = ScreenHeight;
  // Built inline because SCREENSIZE is a 2D point that is global and read-only, and DefinePoint
  // always makes a per-document 3D point.
  HostDefineVar(HostFromUtf8("SCREENSIZE"), screen, false, true);
  DefineDimensionVariables();
}

// The registry key of the running profile's settings; its "ACAD" value is the
// support path the host starts with.
std::optional<std::string> ProfileKey() {
  // No value when the registry has no key for this release and profile.
  return win::HostProfileGeneralKey(options.release, ProfileName());
}

}  // namespace

void HostStart(const HostOptions& given) {
  // Copied first because DefineVariables and ProfileKey read the copy.
  options = given;
  HostSetEcho(options.echo);
  // The taken texts are discarded, so a new start sees only its own output.
  HostTakeTranscript();
  HostTakeCommandTokens();
  HostClearRecorders();
  ResetTemporaryGraphics();
  DefineVariables();
  std::optional<std::string> support;
  // The registry value wins; a missing key or value falls back to the host's own folders.
  if (auto key = ProfileKey()) support = win::RegistryGetString(*key, "ACAD");
  // Without a profile the host searches its own folders, fonts among them.
  const std::string own = options.hostFolder + "/Support;" + options.hostFolder + "/Fonts";
  // A hostFolder of "/h" gives "/h/Support;/h/Fonts".
  acedSetEnv(HostFromUtf8("ACAD"), HostFromUtf8(support ? *support : own));
  DefineHostTestFunctions();
  DefineScriptingFunctions();
  DefineDrawingDatabase();
  DefineWindowTestFunctions();
  DefineDesktopTestFunctions();
  DefineCommandTestFunctions();
  DefineViewportTestFunctions();
  // Created last, with the same 800 by 600 size as SCREENSIZE.
  win::HostCreateDesktop(ScreenWidth, ScreenHeight);
}

void HostQuit() {
  HostBroadcast(kPreQuitMsg);
  // Queued commands run while their drawings are still open; the loop after closes drawings
  // last-opened first until none remain, so plug-ins hear each close before HostUnloadAll removes
  // them.
  HostRunPendingCommands();
  while (!HostDocuments().empty()) HostCloseDocument(HostDocuments().back());
  HostUnloadAll();
  ResetDocuments();
  ResetCommands();
  ResetHostVariables();
  ResetConfig();
  ResetAutomationModel();
  HostClearInput();
  ResetPointInput();
  ResetRedraws();
  ResetActiveCommands();
  ResetStatusLine();
  // Back to the single tiled viewport that a start assumes.
  HostSetModelViewports(1);
  win::HostResetMessageFilters();
  win::HostResetDesktop();
  win::HostResetKeyboardHooks();
  win::HostTakeDialogPaintings();
  win::HostTakeDialogs();
  win::HostResetClipboard();
  win::HostResetHelpViewer();
  win::HostSetScreenDpi(96, 96);
  HostTakeProgressCalls();
}

const HostOptions& HostCurrentOptions() { return options; }

// Only the kept copy changes; the next HostStart replaces it with the given options.
void HostSetCommandLine(const std::string& text) { options.commandLine = text; }
