#pragma once

#include <string>
#include <vector>

#include "platform/host/desktop/device_context.h"
#include "platform/host/text.h"

// The module's font settings: what the dialogs show and the configuration entries
// hold. It lives while the module is loaded, so a second call starts from what the
// first one left.
struct FontSettingsState {
  HostString bigFont = HostFromUtf8("GBCBIG");
  HostString westernFont = HostFromUtf8("GBENOR");
  HostString trueTypeFamily = HostFromUtf8("宋体");
  double chineseRatio = 1.0;
  double westernHeightRatio = 0.8;
  double westernWidthRatio = 0.6;
  double trueTypeRatio = 0.8;

  HostString configuredBigFont = HostFromUtf8("GBCBIG");
  HostString configuredWesternFont = HostFromUtf8("GBENOR");
  double configuredChineseRatio = 1.0;
  // A family, or the name of the text style the choice is.
  HostString configuredTrueTypeName = HostFromUtf8("宋体");
  double configuredTrueTypeRatio = 0.8;

  // What the SHX pages select in their lists when they open.
  HostString bigFontSelection;
  HostString westernSelection;

  int mode = 1;  // the tab page shown: 0, 1 or 2
  bool existingStyle = false;
  bool adjustHeight = false;

  // SHX file names found by the font-folder scan, upper case, in the order found.
  std::vector<HostString> bigFonts;
  std::vector<HostString> normalFonts;
  std::vector<HostString> folders;
  bool scanPending = true;

  bool pageOriginSet = false;
  int pageX = 0;
  int pageY = 0;
};

extern FontSettingsState FontSettings;

// The preview of the page or dialog that is open: the box of control 1007 and the
// family's font matched for it.
struct FontPreview {
  win::Rect box;
  win::LogFont font;
  bool matched = false;
  int cellHeight = 0;  // the matched family's enumerated cell
  int cellWidth = 0;
};

extern FontPreview Preview;
