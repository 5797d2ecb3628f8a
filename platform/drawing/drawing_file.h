#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "platform/drawing/database.h"

// Drawings as ASCII DXF files: tags to groups to a database, and back.
namespace db {

// Answers the database, or nullptr with the reason in error. A drawing ends with
// its end of file (0 . "EOF"): input that stops before it is cut short.
std::unique_ptr<Database> ReadDrawing(std::string_view bytes, std::string& error);
std::string WriteDrawing(const Database& db);

// How a file's texts read and write, by its version and code page ($ACADVER,
// $DWGCODEPAGE): UTF-8 from AC1021 on, before it the code page named (936, this
// product's, when it names none that iconv knows).
FileText FileTextOf(std::string_view version, std::string_view dwgCodePage);
// How the texts of a file of these groups read: by the values after the first
// $ACADVER and $DWGCODEPAGE wherever they stand, as a reader finds them. A
// writer encodes by it, so that the file reads back as it was written.
FileText FileTextOfGroups(const GroupList& groups);
// A header variable's text value, or the fallback.
std::string HeaderText(const Database& db, std::string_view name, std::string_view fallback);
// Names, in a header of a file whose texts are 8-bit, the code page they are
// written in when it names none (936, after the version), so that other readers
// read them so.
void NameCodePage(GroupList& head);
// The groups of the whole file, its header as the edit leaves it; a drawing
// without a header gets one.
GroupList GroupsWithHeader(const Database& db, const std::function<void(GroupList&)>& edit);

// A new drawing: the header variables and symbol tables every drawing starts with.
std::unique_ptr<Database> NewDrawing();

std::unique_ptr<Database> LoadDrawingFile(const std::string& nativePath, std::string& error);
// Written through a temporary file and a rename, so a failed save keeps the old file.
bool SaveDrawingFile(const Database& db, const std::string& nativePath);

}  // namespace db
