/*
 * Holds the last picked point; it starts at the origin.
 */
#include "vok/host/pick_memory.h"

double LastPickPoint[3] = {0.0, 0.0, 0.0};
