#pragma once

#include <optional>
#include <string_view>

#include "platform/drawing/database.h"

// The stand-in's own access to the current drawing's symbol tables; the host
// calls on them are in entities.h.
namespace db {

// The BLOCK object of the named block definition.
Object* FindBlock(Database& db, std::string_view name);

// How a layer shows what lies on it: frozen (bit 1 of group 70), off (a negative
// colour, group 62) or shown. A layer the table lacks is shown.
enum class LayerShow { Shown, Off, Frozen };
LayerShow LayerState(Database& db, std::string_view layer);
// The state an entity is drawn in: its layer's; on layer 0 inside a block, that of
// the reference that draws it (holder; none for an entity of the drawing itself).
LayerShow DrawnState(Database& db, const Object& entity, std::optional<LayerShow> holder = std::nullopt);

}  // namespace db
