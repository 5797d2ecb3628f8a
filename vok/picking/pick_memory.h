#pragma once

// The point last given to pickss; the origin until then.
extern double LastPickPoint[3];
