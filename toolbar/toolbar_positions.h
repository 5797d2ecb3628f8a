#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

// Toolbar positions written back into the header lines of Toolbar.config.
using PositionRecords = std::map<std::u16string, std::u16string>;  // exact name -> record

// The text that replaces fields 1 to 5 of a header; rows -1 leaves the floating
// rows empty. Always ends with the fifth "$".
std::u16string PositionRecord(std::u16string_view name, std::u16string_view dockWord, int left, int top, int rows);
// The header with its part from the name through the fifth "$" replaced by the
// name's record; unchanged with fewer than five "$" or no record.
std::u16string UpdateHeaderLine(std::u16string_view line, const PositionRecords& records);
// The file's lines (8-bit, without line ends) with every toolbar header updated.
std::vector<std::string> UpdateConfigText(const std::vector<std::string>& lines, const PositionRecords& records);
// Reads where the host shows each created toolbar and rewrites the module
// folder's Toolbar.config with those positions; other lines stay as they are.
void SaveToolbarPositions();
