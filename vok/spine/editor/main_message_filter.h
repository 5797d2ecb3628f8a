#pragma once

#include "platform/host/desktop/message_filters.h"
#include "platform/host/resbuf.h"

// The main window-message filter: zoom keys, F1 help, the Q menu, context menus,
// double-click edit, and the key and mouse fields of the editor input state.
bool MainMessageFilter(const win::WindowMessage& message);

// Registers the filter unless it is registered; a refusal prints "\n注册热键失败!!!".
void RegisterMainMessageFilter();
void RemoveMainMessageFilter();

// Whether the host's drawing view contains a screen point.
bool IsPointInDrawingView(win::WindowPoint screen);

// Makes a view current: factor times the height, centred on the drawing point of
// the view pixel (x, y) with the cursor moved there (keepPoint false), or keeping
// that point under the cursor (keepPoint true). A zoom refused during a command
// also answers true.
bool ZoomAtCursor(int x, int y, double factor, bool keepPoint);

// The product menu for the right-clicked pick-first selection, or nullptr. The
// layer patterns it matches against are built at its first call and kept until
// the module unloads.
const char* ContextMenuForSelection(const AdsName& set);
void ReleaseContextLayerPatterns();

// (keyon) and (keyoff): register and remove the filter.
int keyon(const ResBuf* args);
int keyoff(const ResBuf* args);
