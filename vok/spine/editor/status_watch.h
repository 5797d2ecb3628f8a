#pragma once

#include "platform/host/resbuf.h"

// The status-line watch: keeps the drawing scale and the group-selection mark in
// MODEMACRO up to date.

// Bit 1: watch the scale; bit 2: watch the group-selection switch; bit 4: set with
// bit 2 while only one viewport is shown.
extern int WatchFlags;

// Adds a watch bit (1 or 2); the system-variable reactor is installed when absent.
void WatchOn(int bit);
// Removes the system-variable reactor and clears every bit; nothing when it is absent.
void WatchOff();
// Adjusts the watch to the number of viewports (when asked) and rewrites the scale text.
void RefreshStatusWatch(bool checkViewports);

// The document-manager reactor that refreshes the watch when a drawing becomes current.
void InstallDocManaReactor();
void RemoveDocManaReactor();

// (watchsv) watches the scale; (killwatch) ends every watch.
int watchsv(const ResBuf* args);
int killwatch(const ResBuf* args);
