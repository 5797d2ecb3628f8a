#pragma once

#include <array>
#include <string_view>

// The host's own SHX fonts: a font of one of these names is never a TrueType family.
extern const std::array<std::string_view, 39> HostShxFontNames;

// Whether name is one of HostShxFontNames, without regard to (ASCII) case.
bool IsHostShxFontName(std::string_view name);
