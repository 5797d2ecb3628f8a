#pragma once

// Implemented in test_functions.cpp, commands/active_commands.cpp, database/viewports.cpp,
// desktop/window_functions.cpp and desktop/desktop_test_functions.cpp.
// Define the host-... LISP functions with which tests and scripts set up the
// stand-in's state.
void DefineHostTestFunctions();
void DefineCommandTestFunctions();
void DefineViewportTestFunctions();
void DefineWindowTestFunctions();
void DefineDesktopTestFunctions();
