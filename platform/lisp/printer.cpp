/*
 * Produces the console text of values. Print runs Append, which prints atoms directly and walks
 * lists along the cdr, recursing only into each car under a NestingGuard on a shared depth.
 * Strings go out bare for princ or through AppendQuoted for prin1, reals go through FormatReal,
 * and functions through AppendFunction. In 8-bit builds AppendQuoted copies double-byte characters
 * and code-page escape sequences untouched.
 */
#include "platform/lisp/printer.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <type_traits>

#include "platform/lisp/errors.h"
#include "platform/lisp/lisp.h"
#include "platform/win/code_page_936.h"
#include "platform/win/codepage.h"

namespace lisp {

namespace {

using Unit = std::make_unsigned_t<ACHAR>;

// Lowercase hex without a prefix, so 255 gives ff; 24 bytes hold the 16 digits of any 64-bit
// value.
std::string Hex(std::uint64_t v) {
  char buffer[24];
  auto end = std::to_chars(buffer, buffer + sizeof buffer, v, 16).ptr;
  return std::string(buffer, end);
}

void AppendQuoted(HostString& out, const HostString& text) {
  out += ACHAR('"');
  for (std::size_t i = 0; i < text.size(); ++i) {
    ACHAR c = text[i];
#if !HOST_UNICODE
    // A double-byte character is copied whole: its trail byte may look like a backslash.
    if (win::IsLeadByte(static_cast<Unit>(c)) && i + 1 < text.size()) {
      out += c;
      out += text[++i];
      continue;
    }
    // A character the code page lacks is one character, its backslash no escape.
    if (win::StartsWithEscape(HostStringView(text).substr(i))) {
      // The seven units are copied, and the loop's own increment completes the skip of seven.
      out += text.substr(i, 7);
      i += 6;
      continue;
    }
#endif
    switch (static_cast<Unit>(c)) {
      case '\\': out += Ascii("\\\\"); break;
      case '"': out += Ascii("\\\""); break;
      case '\n': out += Ascii("\\n"); break;
      case '\r': out += Ascii("\\r"); break;
      case '\t': out += Ascii("\\t"); break;
      case 27: out += Ascii("\\e"); break;
      default:
        // Other control characters become three octal digits: code 1 prints as \001.
        if (static_cast<Unit>(c) < 32) {
          char octal[8];
          std::snprintf(octal, sizeof octal, "\\%03o", static_cast<unsigned>(static_cast<Unit>(c)));
          out += Ascii(octal);
        } else {
          out += c;
        }
    }
  }
  out += ACHAR('"');
}

void AppendFunction(HostString& out, const char* kind, const Value& v) {
  HostString name = v.kind == Kind::Usubr ? v.lambda->name : v.text;
  // Shows the kind and the Value's address, then any name: #<USUBR @1a2b F>.
  out += Ascii("#<") + Ascii(kind) + Ascii(" @") + Ascii(Hex(reinterpret_cast<std::uintptr_t>(&v)));
  if (!name.empty()) out += ACHAR(' ') + name;
  out += ACHAR('>');
}

void Append(HostString& out, const Ref& value, bool quoted, int& depth) {
  if (!value) {
    out += Ascii("nil");
    return;
  }
  switch (value->kind) {
    case Kind::Int: out += Ascii(std::to_string(value->integer)); return;
    case Kind::Real: out += Ascii(FormatReal(value->real)); return;
    case Kind::String:
      if (quoted)
        AppendQuoted(out, value->text);
      else
        out += value->text;
      return;
    case Kind::Symbol: out += value->text; return;
    case Kind::Ename:
      out += Ascii("<Entity name: " + Hex(static_cast<std::uint64_t>(value->name.id[0])) + ">");
      return;
    case Kind::Picks:
      out += Ascii("<Selection set: " + Hex(static_cast<std::uint64_t>(value->name.id[0])) + ">");
      return;
    case Kind::Subr: AppendFunction(out, "SUBR", *value); return;
    case Kind::Usubr: AppendFunction(out, "USUBR", *value); return;
    case Kind::External: AppendFunction(out, "EXRXSUBR", *value); return;
    case Kind::Cons: break;
  }
  NestingGuard guard(depth);
  out += ACHAR('(');
  const Value* at = value.get();
  while (true) {
    Append(out, at->car, quoted, depth);
    // A nil cdr closes the list, and an atom cdr prints as a dotted tail, as in (1 2 . 3).
    if (!at->cdr) break;
    if (at->cdr->kind != Kind::Cons) {
      out += Ascii(" . ");
      Append(out, at->cdr, quoted, depth);
      break;
    }
    out += ACHAR(' ');
    at = at->cdr.get();
  }
  out += ACHAR(')');
}

}  // namespace

HostString Print(const Ref& value, bool quoted) {
  HostString out;
  int depth = 0;
  Append(out, value, quoted, depth);
  return out;
}

std::string FormatReal(double v) {
  // The host's runtime spells infinities and undefined results this way.
  if (std::isnan(v)) return "-1.#IND";
  if (std::isinf(v)) return v > 0 ? "1.#INF" : "-1.#INF";
  char buffer[64];
  // Six significant digits in general form: 3.14159265 gives 3.14159 and 1e10 gives 1e+10.
  auto end = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 6).ptr;
  std::string text(buffer, end);
  // Without a point, .0 goes before any exponent: 2 becomes 2.0 and 1e+10 becomes 1.0e+10.
  if (text.find('.') == std::string::npos) {
    auto exponent = text.find('e');
    text.insert(exponent == std::string::npos ? text.size() : exponent, ".0");
  }
  return text;
}

}  // namespace lisp
