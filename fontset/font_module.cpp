// Letterbay's entry point: TEXT_TAB and TTFSEL are defined in every drawing.
#include <iterator>

#include "fontset/font_module.h"
#include "fontset/font_settings_state.h"
#include "platform/host/export.h"
#include "platform/host/lisp_bridge/lisp_bridge.h"
#include "platform/host/modules/linker.h"

// The module's state, alive while it is loaded: the dialog's settings and its preview.
FontSettingsState FontSettings;
FontPreview Preview;

namespace {

// The index in kFontFunctions is the code passed to acedDefun and returned by acedGetFunCode, so
// the table's order ties each name to its function.
struct FontFunction {
  const ACHAR* name;
  int (*function)(const ResBuf* args);
};

#if HOST_UNICODE
const FontFunction kFontFunctions[] = {{u"TEXT_TAB", TEXT_TAB}, {u"TTFSEL", TTFSEL}};
#else
const FontFunction kFontFunctions[] = {{"TEXT_TAB", TEXT_TAB}, {"TTFSEL", TTFSEL}};
#endif

void DefineFontFunctions() {
  // Definition stops at the first failure; the names after it stay undefined.
  for (short code = 0; code < static_cast<short>(std::size(kFontFunctions)); ++code)
    if (acedDefun(kFontFunctions[code].name, code) != RTNORM) return;
}

void UndefineFontFunctions() {
  for (short code = 0; code < static_cast<short>(std::size(kFontFunctions)); ++code)
    acedUndef(kFontFunctions[code].name, code);
}

int DispatchFontFunction() {
  const int code = acedGetFunCode();
  // An unknown code is refused before the arguments are read.
  if (code < 0 || code >= static_cast<int>(std::size(kFontFunctions))) return RTERROR;
  ResBuf* args = acedGetArgs();
  int status = RTERROR;
  try {
    status = kFontFunctions[code].function(args);
  } catch (...) {
    acedRetNil();
  }
  acutRelRb(args);
  return status == RTNORM ? RTNORM : RTERROR;
}

}  // namespace

PLUGIN_EXPORT int acrxEntryPoint(int message, AppHandle app) {
  switch (message) {
    case kInitAppMsg:
      unlockApplication(app);
      registerAppMDIAware(app);
      break;
    case kLoadDwgMsg:
      DefineFontFunctions();
      break;
    case kUnloadDwgMsg:
      UndefineFontFunctions();
      break;
    case kInvkSubrMsg:
      // The dispatch result is not passed on; every message answers kRetOK.
      DispatchFontFunction();
      break;
    default:
      break;
  }
  return kRetOK;
}
