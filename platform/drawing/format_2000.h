#pragma once

#include <string>

#include "platform/drawing/database.h"

// Drawings written in the 2000 format (AC1015), for the programs that save a
// drawing for older hosts. A drawing read from a file of that layout or later
// (AC1012 on) already holds its subclass markers, owners, block records and
// objects, and is written as it is, relabelled; an older drawing is laid out
// anew: subclass markers, handles and owners, the block record table, the model
// and paper space blocks, and the objects section with its root dictionary and
// the two layouts.
//
// A later drawing's parts that the 2000 layout has no place for are written in
// its form where they have one (ACIS data, see acis_data_section.h); where they
// have none, nothing is written, and a save fails.
namespace db {

// The file's bytes; empty, which no drawing is, when it cannot be written.
std::string WriteDrawingAC1015(const Database& db);
// Written through a temporary file and a rename, so a failed save keeps the old file.
bool SaveDrawingFileAC1015(const Database& db, const std::string& nativePath);

}  // namespace db
