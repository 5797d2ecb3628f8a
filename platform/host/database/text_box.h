#pragma once

#include <array>

#include "platform/drawing/database.h"

// The box the host hits a text in: picks and crossing selections meet a TEXT,
// ATTRIB, ATTDEF or MTEXT wherever they meet this box, not only at its insertion point.
namespace db {

// Whether the host draws the type as text (TEXT, ATTRIB, ATTDEF, MTEXT).
bool IsText(const Object& object);

// The corners of the text's box in world coordinates, in order round the box; it
// spans the baseline to the cap height (descenders are left out). Its height,
// width factor, rotation and alignment place it. Without outlines to measure,
// each character is taken as wide as the text is high times the width factor
// (the entity's, else its style's). A TEXT or ATTRIB drawn backwards or upside
// down (group 71) lies on the other side of its reference point. An MTEXT's box is
// its reference width, its paragraphs broken at blanks to fit it (or without one
// its longest paragraph), by its lines, or by the height the file gives (group
// 43). A text without height is its reference point alone.
std::array<Point3, 4> TextBox(Database& db, const Object& text);

}  // namespace db
