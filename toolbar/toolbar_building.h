#pragma once

#include <string>
#include <vector>

#include "toolbar/acad_drivers.h"

// Every toolbar name a build created since the module was loaded, in order; it
// only grows, so a rebuild repeats names.
std::vector<std::u16string>& CreatedToolbarNames();

// The Toolbars collection of the host's "Acad" menu group; left invalid when the
// group cannot be reached.
void GetAcadToolbars(CAcadToolbarsDriver& toolbars);
// Replaces any toolbar of the header's name with a new one; false when the header
// does not have six fields or the host refused the toolbar.
bool CreateToolbarFromHeader(const std::vector<std::u16string>& fields, CAcadToolbarDriver& toolbar,
                             CAcadToolbarsDriver& toolbars);
// Builds every toolbar of the module folder's Toolbar.config.
void BuildToolbars();
void DeleteCreatedToolbars();
