#pragma once

#include "platform/host/resbuf.h"

// The user's switches for the editor helpers, loaded from the ALLONF entry by
// (allonf); every switch is off until then.
struct FeatureSwitchSet {
  bool contextMenus = false;
  bool doubleClickEdit = false;
  bool zoomKeys = false;
  bool snapHelpers = false;
};

extern FeatureSwitchSet FeatureSwitches;  // defined in feature_switches.cpp

// The callback of the transparent command OSPOP: puts the user's object-snap
// modes (the OSMODE entry, 3047 without one) back into OSMODE.
void OspopCommand();

// (allonf [n [on]]): loads the switches, or reads and sets one.
int allonf(const ResBuf* args);
