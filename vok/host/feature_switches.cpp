/*
 * Holds the module-wide feature switch set, defined once here.
 */
#include "vok/host/feature_switches.h"

FeatureSwitchSet FeatureSwitches;
