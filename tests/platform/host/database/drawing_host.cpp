/*
 * Helpers shared by the drawing tests. They make one entity from a built list, find a group in a
 * result chain, and drain a selection set into a vector.
 */
#include "tests/platform/host/database/drawing_host.h"

#include "platform/host/database/selection.h"

AdsName Make(std::initializer_list<RbItem> groups) {
  ResBuf* list = acutBuildList(groups);
  int status = acdbEntMake(list);
  acutRelRb(list);
  AdsName last;
  // Either failure answers the null name, so callers compare the result with AdsName{}.
  if (status != RTNORM || acdbEntLast(last) != RTNORM) return AdsName{};
  return last;
}

const ResBuf* Find(const ResBuf* list, int code) {
  for (; list; list = list->next)
    if (list->type == code) return list;
  return nullptr;
}

std::vector<AdsName> TakeMembers(const AdsName& set) {
  std::vector<AdsName> members;
  std::int32_t n = 0;
  acedSSLength(set, n);
  for (std::int32_t i = 0; i < n; ++i) {
    AdsName e;
    acedSSName(set, i, e);
    members.push_back(e);
  }
  acedSSFree(set);
  return members;
}
