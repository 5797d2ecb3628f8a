#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "platform/drawing/database.h"

// From AC1027 on a drawing keeps the ACIS data of its solids, regions, bodies
// and surfaces in binary form in a section of its own, ACDSDATA: a record for
// each entity, naming it by handle; the entity holds only a reference to it (290,
// 2 in AcDbModelerGeometry). Earlier layouts have neither the section nor the
// binary form: the entity holds the data as text (SAT), each line in a group 1
// (a long line going on in groups 3), each character c but the space written as
// 159 - c.
namespace db {

// The drawing's sections as a layout without that section holds them: each
// entity whose data the section holds gets it in text form in place of its
// reference, and the section is left out (its schemas describe its records and
// hold nothing of the drawing). The entities so changed are copies, kept in made.
// Nothing when the section holds what no entity can take: a record of other data
// than an entity's ACIS data, one naming no entity of ACIS data or an entity
// that holds text data already, or data the text form cannot spell.
std::optional<std::vector<Section>> SectionsWithAcisText(const Database& db, std::deque<Object>& made);

}  // namespace db
