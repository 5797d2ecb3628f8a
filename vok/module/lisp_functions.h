#pragma once

// Every native LISP function of the module: each area declares its own, the spine's
// are declared with the state they work on.
#include "vok/drafting/lisp_functions.h"
#include "vok/drags/lisp_functions.h"
#include "vok/entities/lisp_functions.h"
#include "vok/files/lisp_functions.h"
#include "vok/geometry/lisp_functions.h"
#include "vok/graphics/lisp_functions.h"
#include "vok/menus/lisp_functions.h"
#include "vok/picking/lisp_functions.h"
#include "vok/side_databases/lisp_functions.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/editor/command_help.h"
#include "vok/spine/editor/feature_switches.h"
#include "vok/spine/editor/main_message_filter.h"
#include "vok/spine/editor/shortcut_keys.h"
#include "vok/spine/editor/status_watch.h"
#include "vok/spine/entity_cursor.h"
#include "vok/spine/layer_codes.h"
#include "vok/spreadsheet/lisp_functions.h"

// Module life cycle.
int vo_th(const ResBuf* args);
int getzyname(const ResBuf* args);
