#pragma once

#include <string_view>

#include "platform/drawing/database.h"

// The stand-in's own access to the current drawing's symbol tables; the host
// calls on them are in entities.h.
namespace db {

// The BLOCK object of the named block definition.
Object* FindBlock(Database& db, std::string_view name);

}  // namespace db
