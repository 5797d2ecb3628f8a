#pragma once

// Every native LISP function of the module, by the area that implements it.
#include "vok/host/native.h"

// Module life cycle.
int vo_th(const ResBuf* args);
int getzyname(const ResBuf* args);
