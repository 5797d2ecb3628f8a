#pragma once

// Implemented in lisp_definitions.cpp, regions.cpp, selection_sets.cpp and
// ../input/point_input.cpp. The drawing database's part of the host: its read-only
// system variables and its LISP functions.
void DefineDrawingDatabase();
void DefineRegionLispFunctions();
void DefinePickFirstFunction();
void DefineInputLispFunctions();
