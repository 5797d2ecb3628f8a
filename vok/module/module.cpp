/*
 * Connects the module to the host's life cycle: acrxEntryPoint sends each host message to its
 * handler and always answers kRetOK. Start-up records the module handle, sets up help and the
 * editor filters, reads the host version and ProductKind, registers the OSPOP command and the LISP
 * function table, and loads the product menu. Each drawing opened gets the function table again,
 * the configuration folder chosen by ProductKind, and the flags _first and new_mak. _first is T
 * only in the first drawing after start-up, and new_mak is T only there as well, and only when
 * NEW.MAK lay beside the module. Closing a drawing drops its per-document state, and unloading
 * removes the reactor, the command group and the editor filters.
 */
#include "vok/module/module.h"

#include <cstdlib>

#include "platform/host/commands/commands.h"
#include "platform/host/config.h"
#include "platform/host/documents/documents.h"
#include "platform/host/lisp_bridge/lisp_bridge.h"
#include "platform/host/output.h"
#include "platform/host/paths.h"
#include "platform/host/views/sysvars.h"
#include "vok/drafting/command_bracket.h"
#include "vok/drags/drag_state.h"
#include "vok/module/function_table.h"
#include "vok/module/lisp_functions.h"
#include "vok/side_databases/side_database.h"
#include "vok/spine/editor/command_help.h"
#include "vok/spine/editor/editor_input_state.h"
#include "vok/spine/editor/feature_switches.h"
#include "vok/spine/editor/main_message_filter.h"
#include "vok/spine/editor/shortcut_keys.h"
#include "vok/spine/editor/status_watch.h"
#include "vok/spine/entity_cursor.h"
#include "vok/spine/layer_codes.h"
#include "vok/spine/module_values.h"
#include "vok/spine/object_snap_modes.h"
#include "vok/spine/preselection.h"
#include "vok/spine/text_conversion.h"

namespace {

// Both flags are one-shot: StartUp sets them, and the first DrawingOpened publishes them to LISP
// and then clears them.
bool firstDrawing = true;  // _first
bool newMak = false;       // new_mak

HostString ReadAcadver() {
  ResBuf value;
  if (acedGetVar(HostFromUtf8("ACADVER"), &value) != RTNORM) return {};
  HostString text = value.type == RTSTR && value.value.string ? value.value.string : HostString();
  ReleaseValue(value);
  return text;
}

void ReadHostVersion() {
  std::string text = HostToUtf8(ReadAcadver());
  // strtod takes the leading number of ACADVER, so 20.1s gives 20.1; an unreadable version gives
  // 0.0, which picks .menuload and .menuunload.
  HostVersion = std::strtod(text.c_str(), nullptr);
}

// ProfType as the loader wrote it (a 16-bit integer); a real is truncated, any
// other value counts as unset.
int ReadProductKind() {
  // An unset symbol or an out-of-range value leaves -1: a real 5.9 gives 5, and a long 40000 stays
  // -1.
  ResBuf* value = nullptr;
  int kind = -1;
  if (acedGetSym(HostFromUtf8("ProfType"), &value) == RTNORM && value) {
    if (value->type == RTSHORT) kind = value->value.integer;
    if (value->type == RTLONG && value->value.longInt >= -32768 && value->value.longInt <= 32767)
      kind = value->value.longInt;
    if (value->type == RTREAL && value->value.real > -32769.0 && value->value.real < 32768.0)
      kind = static_cast<int>(value->value.real);
  }
  acutRelRb(value);
  return kind;
}

void CheckNewMakMarker() {
  std::string module = HostNativePath(ModuleFileName(ModuleHandle));
  // With no slash in the path, npos + 1 wraps to 0 and the marker is looked for as a bare NEW.MAK;
  // C:/vok/vok.arx gives C:/vok/NEW.MAK.
  std::string marker = module.substr(0, module.find_last_of('/') + 1) + "NEW.MAK";
  if (HostFileExists(HostFromUtf8(marker))) newMak = true;
}

void InitEditorIntegration() {
  // A missing help file or index is only reported; start-up goes on with an empty help path.
  if (acedFindFile(HostFromUtf8("vok.chm"), HelpFilePath) != RTNORM) {
    HelpFilePath.clear();
    acutPrintf(HostFromUtf8("\n没找到文件'vok.chm'!"));
  }
  if (!LoadHelpIndex(HostFromUtf8("chmIndex.dat"))) acutPrintf(HostFromUtf8("\n没找到文件'chmIndex.dat'!"));
  RegisterMainMessageFilter();
  InstallLspStart();
}

void ShutdownEditorIntegration() {
  RemoveLspStart();
  RemoveMainMessageFilter();
  RemoveShortcutKeyFilter();
  ReleaseContextLayerPatterns();
  FreeHelpIndex();
}

void PutFlag(const char* symbol, bool value) {
  ResBuf item;
  item.type = value ? RTT : RTNIL;
  acedPutSym(HostFromUtf8(symbol), &item);
}

void StartUp(AppHandle app) {
  // ModuleHandle is set first because CheckNewMakMarker reads it later in this call.
  ModuleHandle = app;
  InitEditorIntegration();
  unlockApplication(app);
  registerAppMDIAware(app);
  // This must run before LoadProductMenu, whose command depends on HostVersion.
  ReadHostVersion();
  ProductKind = ReadProductKind();
  acedAddCommand(HostFromUtf8("COMMON"), HostFromUtf8("OSPOP"), HostFromUtf8("OSPOP"), ACRX_CMD_TRANSPARENT,
                 OspopCommand);
  newMak = false;
  firstDrawing = true;
  SavedOsmode = -1;
  CheckNewMakMarker();
  LoadLayerCodes();
  InstallDocManaReactor();
#if HOST_UNICODE
  HostIs172 = HostToUtf8(ReadAcadver()).compare(0, 4, "17.2") == 0;
#endif
  RegisterLispFunctions(LispFunctionTable);
  LoadProductMenu();
}

void DrawingOpened() {
  // Kinds other than 1 and 5 keep whatever folder was set before.
  if (ProductKind == 1) ProductConfigFolder = HostFromUtf8("AppData/VOK/");
  if (ProductKind == 5) ProductConfigFolder = HostFromUtf8("AppData/PIB/");
#if HOST_GEN > 15
  acedSetCfg(ProductConfigFolder + HostFromUtf8("CFG"), HostString());
#endif
  PutFlag("_first", firstDrawing);
  firstDrawing = false;
  RegisterLispFunctions(LispFunctionTable);
  PutFlag("new_mak", newMak);
  newMak = false;
}

// What the module keeps for a drawing goes with it.
void DrawingClosing() {
  ForgetPreselection(curDoc());
  ForgetCommandBracket(curDoc());
  ForgetTrackPoint();
}

void Unload() {
  WatchOff();
  RemoveDocManaReactor();
  acedRemoveGroup(HostFromUtf8("COMMON"));
  ShutdownEditorIntegration();
  ReleaseEntityCursor();
  ReleaseSideDatabase();
}

}  // namespace

void LoadProductMenu() {
  // The two version thresholds differ: at 18.0 the menu loads with .menuload but unloads with
  // .cuiunload.
  SendCommandToDocument(HostFromUtf8(HostVersion >= 20.0 ? ".cuiload vok.mnu " : ".menuload vok.mnu "));
}

void UnloadProductMenu() {
  SendCommandToDocument(HostFromUtf8(HostVersion >= 16.2 ? ".cuiunload vok.mnu " : ".menuunload vok.mnu "));
}

int vo_th(const ResBuf*) { return acedRetStr(ModuleFileName(ModuleHandle)); }

// Prints zyname only when it holds a string, and answers nil either way.
int getzyname(const ResBuf*) {
  ResBuf* value = nullptr;
  if (acedGetSym(HostFromUtf8("zyname"), &value) == RTNORM && value && value->type == RTSTR && value->value.string)
    acutPrintf(value->value.string);
  acutRelRb(value);
  return acedRetNil();
}

// Messages without a case are ignored, and the answer is kRetOK for each of them.
PLUGIN_EXPORT int acrxEntryPoint(int message, AppHandle app) {
  switch (message) {
    case kInitAppMsg: StartUp(app); break;
    case kUnloadAppMsg: Unload(); break;
    case kLoadDwgMsg: DrawingOpened(); break;
    case kUnloadDwgMsg: DrawingClosing(); break;
    case kInvkSubrMsg: DispatchLispFunction(LispFunctionTable); break;
    case kPreQuitMsg: UnloadProductMenu(); break;
    default: break;
  }
  return kRetOK;
}
