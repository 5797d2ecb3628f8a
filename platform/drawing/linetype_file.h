#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Linetype definition files (.lin): a definition is a header line "*NAME,description"
// followed by its pattern line "A,dash,dash,..." (positive dashes drawn, negative
// gaps, 0 dots); ";" begins a comment line. Elements in brackets (text or shapes
// in a complex linetype) are passed over.
namespace db {

struct LinetypeDefinition {
  std::string name;  // as the file writes it
  std::string description;
  std::vector<double> dashes;
};

// The definition of that name (ASCII case aside) in the file's text; none when the
// file has no such definition or its pattern line cannot be read.
std::optional<LinetypeDefinition> FindLinetype(std::string_view file, std::string_view name);

}  // namespace db
