#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/drawing/database.h"

// Edits of a whole drawing that the host's database calls make: the entities of
// a block, a layer renamed together with its entities, a header variable, and
// one drawing's model space defined as a block of another.
namespace db {

inline constexpr std::string_view kModelSpaceName = "*Model_Space";

// The main entities of a block in order, erased ones left out: for
// "*Model_Space" (any case) the entities of ENTITIES outside paper space, else
// those between the named BLOCK and its ENDBLK. false when there is no such block.
bool BlockEntities(Database& db, std::string_view block, std::vector<Object*>& entities);

// Gives a layer record a new name, which every entity on the layer follows.
void RenameLayer(Database& db, Object& layer, const std::string& name);

// Sets a header variable (its value group has the given code), added when missing.
void SetHeaderVariable(Database& db, std::string_view name, int code, const std::string& value);

// Defines the block name in into from the model space of from, with the
// layers, linetypes, text styles, applications and blocks its entities use that
// into lacks; into keeps its own records of those names. A block of that name is
// defined anew. from stays as it is.
void InsertAsBlock(Database& into, const std::string& name, Database& from);

}  // namespace db
