#pragma once

// Helpers over the host's result buffers that the LISP functions of every area
// share. Header only: each generation's plug-in compiles them against its own host.
#include "platform/host/database/entities.h"
#include "platform/host/lisp_bridge/lisp_bridge.h"
#include "platform/host/resbuf.h"

// A chain the caller got from the host (an entity's data, a variable's value),
// released when the owner goes.
struct OwnedChain {
  ResBuf* chain;
  explicit OwnedChain(ResBuf* c) : chain(c) {}
  OwnedChain(const OwnedChain&) = delete;
  OwnedChain& operator=(const OwnedChain&) = delete;
  ~OwnedChain() { acutRelRb(chain); }
};

// The first item of the chain with the given type (a DXF group code in an entity's
// data); null when there is none.
inline const ResBuf* FindItem(const ResBuf* chain, int type) {
  for (; chain; chain = chain->next)
    if (chain->type == type) return chain;
  return nullptr;
}
inline ResBuf* FindItem(ResBuf* chain, int type) {
  return const_cast<ResBuf*>(FindItem(static_cast<const ResBuf*>(chain), type));
}

// The text of the first item of the given type; empty when there is none.
inline HostString ItemText(const ResBuf* chain, int type) {
  const ResBuf* item = FindItem(chain, type);
  return item && item->value.string ? HostString(item->value.string) : HostString();
}

// An entity's type (group 0); empty when the entity cannot be read.
inline HostString EntityType(const AdsName& entity) {
  OwnedChain data(acdbEntGet(entity));
  return ItemText(data.chain, 0);
}

inline bool IsNumberItem(const ResBuf* item) {
  return item && (item->type == RTREAL || item->type == RTSHORT || item->type == RTLONG);
}

inline bool IsPointItem(const ResBuf* item) {
  return item && (item->type == RTPOINT || item->type == RT3DPOINT);
}

// The value of an item IsNumberItem accepts.
inline double NumberOf(const ResBuf* item) {
  return item->type == RTREAL    ? item->value.real
         : item->type == RTSHORT ? item->value.integer
                                 : item->value.longInt;
}

// Answers T for true and nil for false.
inline int RetBool(bool ok) { return ok ? acedRetT() : acedRetNil(); }
