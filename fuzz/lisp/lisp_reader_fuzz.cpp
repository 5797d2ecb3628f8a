// Reads arbitrary bytes as a LISP source in code page 936 and prints what it read:
// every outcome must be a value or a reported error.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/lisp/lisp.h"
#include "platform/lisp/printer.h"
#include "platform/lisp/reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  HostString source = HostFromCp936(std::string_view(reinterpret_cast<const char*>(data), size));
  lisp::Reader reader(source);
  try {
    while (reader.More()) lisp::Print(reader.Read());
  } catch (const lisp::Error&) {
  }
  return 0;
}
