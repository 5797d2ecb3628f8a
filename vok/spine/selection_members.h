#pragma once

// Header only: each generation's plug-in compiles it against its own host.
#include <cstdint>
#include <vector>

#include "platform/host/database/selection.h"

// The entities of a selection set in the set's order; empty for a set the host
// does not know. The set stays as it is: the caller still frees it.
inline std::vector<AdsName> SelectionMembers(const AdsName& set) {
  std::vector<AdsName> members;
  std::int32_t length = 0;
  if (acedSSLength(set, length) != RTNORM) return members;
  members.reserve(static_cast<std::size_t>(length));
  for (std::int32_t i = 0; i < length; ++i) {
    AdsName entity;
    if (acedSSName(set, i, entity) == RTNORM) members.push_back(entity);
  }
  return members;
}
