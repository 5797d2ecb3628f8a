// (utohz text): the text rewritten for code-page-850 fonts, or nil when unchanged.
#include "vok/graphics/lisp_functions.h"
#include "vok/graphics/text_codes.h"
#include "vok/spine/arg_reader.h"

int utohz(const ResBuf* args) {
  ArgReader in(args);
  HostString text;
  if (!in.String(text)) return acedRetNil();
  const std::optional<std::string> converted = ConvertTextCodes(HostToCp936(text));
  if (!converted) return acedRetNil();
  return acedRetStr(HostFromCp936(*converted)), RTNORM;
}
