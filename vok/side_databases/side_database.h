#pragma once

// Releases the drawing that hopendwg read last (at unload).
void ReleaseSideDatabase();
