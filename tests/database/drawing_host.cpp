/*
 * Test helpers that make an entity from group codes and find a group in a result-buffer list.
 */
#include "tests/database/drawing_host.h"

AdsName Make(std::initializer_list<RbItem> groups) {
  ResBuf* list = acutBuildList(groups);
  int status = acdbEntMake(list);
  // The list is released before the status is checked, so it is freed on both outcomes.
  acutRelRb(list);
  AdsName last;
  if (status != RTNORM || acdbEntLast(last) != RTNORM) return AdsName{};
  return last;
}

const ResBuf* Find(const ResBuf* list, int code) {
  for (; list; list = list->next)
    if (list->type == code) return list;
  return nullptr;
}
