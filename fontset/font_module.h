#pragma once

#include <memory>

#include "platform/host/desktop/dialog.h"
#include "platform/host/resbuf.h"

// The module's two LISP functions and the dialog parts they share.
int TEXT_TAB(const ResBuf* args);
int TTFSEL(const ResBuf* args);

// Control ids of the dialogs and their pages.
enum : int {
  kTabControl = 1004,
  kHelpButton = 1005,
  kFamilyList = 1006,
  kPreviewBox = 1007,
  kAdjustCheck = 1008,
  kStyleList = 1010,
  kRatioEdit = 1012,
  kWesternHeightEdit = 1013,
  kBigFontList = 1014,
  kWesternFontList = 1015,
  kWesternWidthEdit = 1016,
  kFamilyName = 1020,
};

// The page of the mode (0, 1 or 2), built with its controls.
std::unique_ptr<win::Dialog> CreateFontPage(int mode);
// Drops the choice of an existing text style and clears the style list.
void DropExistingStyle(win::Dialog& page);
// Answers what (function "argument") answers through the host's LISP invocation
// when that is a string.
bool InvokeForString(const char* function, const HostString& argument, HostString& answer);
