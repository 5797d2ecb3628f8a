#pragma once

#include <cstdint>

#include "common/result_buffers.h"
#include "platform/host/resbuf.h"

// The module's cursor over drawing entities, shared by the group readers and
// writers, extended data and picking. One for the module, never reset between
// drawings.
struct EntityCursor {
  static constexpr int kSlots = 10;
  AdsName slots[kSlots];               // a slot owns its set; the null name when empty
  std::int32_t counters[kSlots] = {};  // next member namess hands out
  AdsName current;                     // current entity; null when none
  ResBuf* data = nullptr;              // the current entity's data list (owned)
  ResBuf* readPosition = nullptr;      // where soclw and soclw0 continue; inside data
  bool ucs = false;                    // points and angles converted to and from the UCS
};

EntityCursor& TheEntityCursor();

// Releases the data list and loads the current entity's (with the extended data
// of the named applications when apps is given); the read position goes to its
// first record. Answers false, with an empty list, when the load fails.
bool LoadCursorList(const ResBuf* apps = nullptr);

// Frees the slots' sets and the data list: the cursor's state ends with the module.
void ReleaseEntityCursor();

// Stores a set into a slot (0 to 9), freeing the set the slot held unless it is
// the same one; the slot's counter starts again.
void StoreSlot(int slot, const AdsName& set);

// A point of the entity's own system in the UCS; a z within 1e-9 of 0 becomes 0.
void EntityPointToUcs(const AdsName& entity, const double point[3], double result[3]);
// An angle of the UCS plane's object system measured in the UCS, within (0, 2π].
double AngleToUcs(double angle);
// An angle measured in the UCS as an angle of the UCS plane's object system.
double AngleFromUcs(double angle);

// Layer lock around a modification the host refused: whether the layer is locked
// (bit 4 of its flags), and the ".layer" commands that unlock and lock it again.
bool LayerIsLocked(HostStringView layer);
void UnlockLayer(HostStringView layer);
void LockLayer(HostStringView layer);

// The cursor's functions of LISP: slots, members, the current entity and the UCS switch.
int getss(const ResBuf* args);
int namess(const ResBuf* args);
int nextent(const ResBuf* args);
int getent(const ResBuf* args);
int getlastss(const ResBuf* args);
int ucson(const ResBuf* args);
int ucsoff(const ResBuf* args);
