#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/drawing/database.h"
#include "platform/host/resbuf.h"

struct Document;

// The stand-in's per-document drawing state, shared by the entity, table and
// selection calls.
namespace db {

struct Drawing {
  std::unique_ptr<Database> database;
  // A POLYLINE or an INSERT with attributes being made, held until its SEQEND.
  std::vector<Object> pendingComplex;
  std::map<std::string, std::size_t> tableCursors;  // acdbTblNext positions
};

// The current document's drawing, a new one made on first use; nullptr without a
// current document.
Drawing* CurrentDrawing();
Database* CurrentDatabase();
void ReplaceDrawing(Document* doc, std::unique_ptr<Database> database);

AdsName NameOf(const Database& db, const Object& object);
// The object a name stands for in the current drawing; nullptr for a name of
// another drawing, of a drawing since reloaded, or of no object.
Object* ObjectOfName(const AdsName& name);
// The same in the current drawing or in a side database that is still alive;
// *database (when given) receives the database the object lies in.
Object* ObjectOfAnyName(const AdsName& name, Database** database = nullptr);
// A side database made by acdbNewDatabase and not yet deleted (side_databases.cpp).
Database* LiveSideDatabase(std::int64_t serial);

bool LayerLocked(Database& db, const std::string& layer);

}  // namespace db
