#pragma once

#include <vector>

#include "platform/host/database/entities.h"
#include "platform/host/resbuf.h"
#include "tests/support/vok_host.h"

// The drawing database's calls and LISP functions on their own: a host with one
// empty drawing open and no plug-in loaded.
using DrawingTest = HostTest;

// Builds and makes one entity; answers its name (null name on failure).
AdsName Make(std::initializer_list<RbItem> groups);
// The members of a selection set, in order; the set is freed.
std::vector<AdsName> TakeMembers(const AdsName& set);
// The value of the first group with the code in a data list, or nullptr.
const ResBuf* Find(const ResBuf* list, int code);
