#pragma once

#include <string_view>

// How the host lays out an MTEXT's contents (UTF-8, its formatting codes in it)
// in lines, counted in characters: every character drawn is one wide, a code
// that only formats takes no room.
namespace db {

struct MtextLines {
  double lines = 0;   // lines drawn, at least one
  double widest = 0;  // characters of the widest line
};

// The contents broken into lines of at most `columns` characters (infinity: no
// width to fit). A paragraph ends at "\P" and a line at a line feed. A line
// breaks at blanks, which take no room at the break, and before or after any
// East Asian character; "\~" is a blank that does not break. A word wider than
// the width keeps a line of its own and runs past it. "\\", "\{" and "\}" are
// one character each, a stack ("\S" to ";") as wide as its wider part, a
// character code ("\U+XXXX", "\M+NXXXX") one character; braces, the codes that
// run to ";" (font, height, colour, tracking, oblique, width, alignment,
// paragraph) and the underline, overline and strike toggles are not drawn.
MtextLines LayOutMtext(std::string_view contents, double columns);

}  // namespace db
