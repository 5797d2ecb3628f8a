#pragma once

#include <cstddef>

#include "platform/lisp/value.h"

// Reads LISP source text one top-level expression at a time.
namespace lisp {

class Reader {
 public:
  explicit Reader(HostStringView source) : source_(source) {}

  // Skips blanks and comments; answers whether an expression follows.
  bool More();
  std::size_t Position() const { return at_; }
  // The next expression; a malformed one throws Error.
  Ref Read();

 private:
  Ref ReadList();
  Ref ReadString();
  Ref ReadAtom();
  void SkipBlockComment();
  bool AtEnd() const { return at_ >= source_.size(); }
  ACHAR Peek() const { return source_[at_]; }
  // Steps over one character; a double-byte character of the 8-bit builds counts
  // as one, so its trail byte is never taken for a delimiter or an escape.
  void Advance();

  HostStringView source_;
  std::size_t at_ = 0;
  int depth_ = 0;
};

}  // namespace lisp
