#pragma once

#include <string>

#include "fontset/font_settings_state.h"
#include "platform/host/desktop/dialog.h"
#include "platform/win/font_enum.h"

// The SHX lists from the font-folder scan, and the previews of the dialogs' fonts.
void ScanFontFolders(const HostString& pattern);
// The font's file: the name followed by ".SHX" on the host's search path, the
// name as it stands when it is not found. A path of its own for each font.
std::string LocateShxFile(const HostString& name);

void ClearPreview(win::DeviceContext& dc, const win::Rect& box);
// page: 0 separate Chinese and Western ratios, 1 one combined ratio.
void PaintShxPreview(win::DeviceContext& dc, int page);

// Lists the TrueType families in list 1006 that a user may choose.
int AddTrueTypeFamilyProc(const win::FontFamily& family, win::Control& list);
// Takes the current TrueType family's font as the preview font.
int MatchPreviewFontProc(const win::FontFamily& family, win::Dialog& dialog);
void FillTrueTypeFamilies(win::Control& list);
void MatchPreviewFont(win::Dialog& dialog);
// Selects the first family that begins with the current family's name (case
// aside); false when none does, the first family then being selected.
bool SelectCurrentFamily(win::Control& list);
void ComputePreviewSize(win::Dialog& dialog);
void PaintTrueTypePreview(win::DeviceContext& dc);
