// Barsmith: builds the product's toolbars when it is loaded, saves their positions
// and rebuilds them around a workspace switch, and saves and removes them when a
// drawing closes.
#include "platform/host/documents/editor.h"
#include "platform/host/modules/linker.h"
#include "toolbar/toolbar_building.h"
#include "toolbar/toolbar_positions.h"

namespace {

// Watches workspace switches. Saving and rebuilding stay off until the first
// SETVAR command since loading has started; from then on every change of
// WSCURRENT, however it is made, saves before and rebuilds after.
class CmdEdReactor : public EditorReactor {
 public:
  void commandWillStart(HostStringView command) override {
    if (command == u"SETVAR") lastCommand = u"SETVAR";
  }
  void commandEnded(HostStringView) override {}
  void commandCancelled(HostStringView) override {}
  void commandFailed(HostStringView) override {}
  void sysVarChanged(HostStringView variable, bool success) override {
    if (success && lastCommand == u"SETVAR" && variable == u"WSCURRENT") BuildToolbars();
  }
  void sysVarWillChange(HostStringView variable) override {
    if (lastCommand == u"SETVAR" && variable == u"WSCURRENT") SaveToolbarPositions();
  }

 private:
  std::u16string lastCommand;
};

CmdEdReactor* reactorSlot = nullptr;

void InstallCmdEdReactor() {
  reactorSlot = new CmdEdReactor();
  AddEditorReactor(reactorSlot);
  BuildToolbars();
}

void RemoveCmdEdReactor() {
  if (!reactorSlot) return;
  RemoveEditorReactor(reactorSlot);
  delete reactorSlot;
  reactorSlot = nullptr;
}

}  // namespace

PLUGIN_EXPORT int acrxEntryPoint(int message, AppHandle application) {
  switch (message) {
    case kInitAppMsg:
      unlockApplication(application);
      registerAppMDIAware(application);
      InstallCmdEdReactor();
      break;
    case kUnloadAppMsg:
      RemoveCmdEdReactor();
      break;
    case kUnloadDwgMsg:
      SaveToolbarPositions();
      DeleteCreatedToolbars();
      RemoveCmdEdReactor();
      break;
    default:
      break;
  }
  return kRetOK;
}
