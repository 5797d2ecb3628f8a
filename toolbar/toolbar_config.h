#pragma once

#include <string>
#include <string_view>
#include <vector>

// Toolbar.config: the toolbar list between two "#toolbars" lines, each toolbar a
// block between two "##toolbar" lines whose first line is its header
// (name$dock word$left$top$floating rows$bitmap folder) and whose other lines are
// buttons (name$help$macro$bitmap file) or separators ("[--]"). The file is code
// page 936 with CR LF line ends; texts here are wide.
using ConfigLines = std::vector<std::u16string>;

// The folder of the module's own file, ending with a separator.
std::u16string GetModuleFolder();
// The file's lines without comments (first character ";" after leading white
// space is removed), blank lines kept; nothing when it cannot be read.
void ReadConfigLines(std::u16string_view folder, ConfigLines& lines);
// True with the indexes of the two list brackets; false after a message.
bool CheckConfigMarkers(const ConfigLines& lines, int& listStart, int& listEnd);
// The next block's opening and closing marker lines after blockEnd, before listEnd.
bool FindNextToolbarBlock(int& blockStart, int& blockEnd, int listEnd, const ConfigLines& lines);
// Appends the fields of a line cut at `separator` (a line feed also cuts); a
// separator at the very end adds no field. Answers the number appended.
int SplitFields(std::u16string_view line, char16_t separator, std::vector<std::u16string>& fields);
// Cuts the next token of 8-bit text at any of `separators`, writing a zero byte over
// the separator; none continues after the previous token. Leading separators are
// not skipped: each gives an empty token. Not re-entrant.
char* NextToken(char* text, const char* separators);

// The lines of a file as text mode reads them: CR LF or LF ends a line, which
// arrives without it; false when the file cannot be read.
std::vector<std::string> SplitTextLines(std::string_view bytes);
bool ReadTextLines(std::u16string_view path, std::vector<std::string>& lines);
// The reader's list from the file's lines: leading white space removed, comments dropped.
void AppendConfigLines(const std::vector<std::string>& raw, ConfigLines& lines);

// Helpers the reader, the builder and the position writer share.
bool IsBlank(char16_t c);
std::u16string TrimLeft(std::u16string_view text);
std::u16string Trim(std::u16string_view text);
bool ContainsNoCase(std::u16string_view text, std::u16string_view lowerNeedle);
// Decimal integer text: leading white space, an optional sign, digits up to the
// first other character; no digits is 0. Values beyond 32 bits are held at the limit.
int ParseInteger(std::u16string_view text);
