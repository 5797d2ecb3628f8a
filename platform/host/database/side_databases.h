#pragma once

#include <vector>

#include "platform/host/database/object_ids.h"

// Drawing databases apart from the documents' drawings (side_databases.cpp):
// made empty, read from a drawing file, walked, changed, saved, and defined as a
// block of the working drawing. Names of their objects carry the database, so
// acdbEntGet takes them while it lives and refuses them once it is deleted.
namespace db {
struct Database;
}
using HostDatabase = db::Database;

// A new database: with a default drawing it holds the tables every drawing
// starts with; without one it is empty until a drawing file is read into it.
HOST_API HostDatabase* acdbNewDatabase(bool buildDefaultDrawing);
// Deletes a database made by acdbNewDatabase; any other pointer is passed over.
HOST_API void acdbDeleteDatabase(HostDatabase* database);
// Reads a drawing file (the stand-in's ASCII DXF) in place of the database's
// contents. eFileNotFound when it cannot be opened; eBadDwgHeader when it holds no
// drawing the stand-in reads, a real DWG file included.
HOST_API ErrorStatus readDwgFile(HostDatabase* database, HostStringView path);
// The current document's database; nullptr without a document.
HOST_API HostDatabase* acdbWorkingDatabase();

// The main entities of a block table record in order, erased ones left out:
// "*Model_Space" (any case) gives the entities outside paper space, another name
// those of that block. eKeyNotFound when the database has no such block.
HOST_API ErrorStatus getBlockEntities(HostDatabase* database, HostStringView block,
                                      std::vector<AcDbObjectId>& entities);
// The layer table's records in table order, erased ones left out.
HOST_API ErrorStatus getLayerRecords(HostDatabase* database, std::vector<AcDbObjectId>& layers);
HOST_API ErrorStatus getName(const AcDbObjectId& layer, HostString& name);
// Renames a layer record; every entity on the layer follows. eDuplicateRecordName
// when another record of the table has that name (in any case).
HOST_API ErrorStatus setName(const AcDbObjectId& layer, HostStringView name);

// Saves as a drawing of the AC1015 format, through a temporary file and a rename:
// saveAs takes the drawing version code, of which the stand-in writes 23 only.
#if HOST_GEN >= 18
HOST_API ErrorStatus saveAs(HostDatabase* database, HostStringView path, int version);
#else
HOST_API ErrorStatus acdbSaveAs2000(HostDatabase* database, HostStringView path);
#endif

// Defines the block blockName in database from the model space of source, with
// the layers, linetypes, text styles, applications and blocks its entities use
// that database lacks (its own records of those names are kept). A block of
// that name is defined anew. source stays as it is.
HOST_API ErrorStatus insert(HostDatabase* database, HostStringView blockName, HostDatabase* source);
