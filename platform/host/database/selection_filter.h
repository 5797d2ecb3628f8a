#pragma once

#include "platform/drawing/database.h"
#include "platform/host/resbuf.h"

// Whether an object passes a selection filter: DXF groups, with -4 operators and
// relational tests; texts match as wildcards.
bool FilterAccepts(db::Database& database, const db::Object& object, const ResBuf* filter);
