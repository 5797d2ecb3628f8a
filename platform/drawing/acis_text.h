#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

// ACIS data, the body of a solid, region, body or surface, in its two forms: the
// binary form (SAB) that drawings from AC1027 on keep apart from the entity, and
// the text form (SAT) that earlier drawings keep in the entity's own groups. Both
// spell the same records with the same values, but for a record's flags: the
// binary form holds them as set or unset, the text form as words that depend on
// the record type and the flag's place in it. A record's fields depend on the
// data's version.
namespace db {

// The text form of binary ACIS data (version 21800 on): its header's three
// lines, a line for each record, then the end marker; in the layout of version
// 700, the one drawings of the 2000 layout hold, which has no record of the
// modeler's version and no counts in coedges and vertices (pointers follow the
// records to their new places). Nothing for bytes that are no binary ACIS data,
// and for data the text form here cannot spell: a record of a type whose two
// layouts are not known here, or that does not hold exactly its type's fields, a
// text outside printable ASCII, a pointer to no record.
std::optional<std::vector<std::string>> AcisTextOfBinary(std::span<const std::uint8_t> sab);

}  // namespace db
