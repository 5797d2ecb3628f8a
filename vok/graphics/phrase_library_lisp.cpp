#include <string>
#include <vector>

#include "common/byte_reader.h"
#include "platform/host/paths.h"
#include "platform/win/whole_file.h"
#include "vok/graphics/lisp_functions.h"
#include "vok/graphics/phrase_library.h"
#include "vok/spine/arg_reader.h"

// The phrase file's layout follows the build's text type: UTF-16 files for the
// UTF-16 builds, code-page-936 files for the 8-bit ones.
int getword1(const ResBuf* args) {
  ArgReader in(args);
  HostString file, category;
  if (!in.String(file)) return acedRetNil();
  const bool byCategory = !in.AtEnd();
  if (byCategory && !in.String(category)) return acedRetNil();
  std::string bytes;
  if (!win::ReadWholeFile(HostNativePath(file), bytes)) return acedRetNil();
#if HOST_UNICODE
  const std::vector<std::u16string> texts =
      byCategory ? WidePhrases(AsBytes(bytes), category) : WidePhraseCategories(AsBytes(bytes));
#else
  const std::vector<std::string> texts =
      byCategory ? NarrowPhrases(AsBytes(bytes), category) : NarrowPhraseCategories(AsBytes(bytes));
#endif
  return ReturnStringsOrNil(texts);
}
