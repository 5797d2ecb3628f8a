// savlyr and reslyr: a copy of every layer's state, kept under a handle that a
// LISP symbol of the drawing holds, and given back by name.
#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "platform/host/commands/commands.h"
#include "platform/host/database/entities.h"
#include "vok/drafting/lisp_functions.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/system_variables.h"

namespace {

// A record lacking those groups keeps flags 0 and colour 7.
struct LayerRecord {
  HostString name;
  int flags = 0;   // 1 frozen, 4 locked
  int colour = 7;  // negative for a layer that is off
  HostString linetype;
};

struct LayerSnapshot {
  HostString currentLayer;
  std::vector<LayerRecord> layers;  // in table order
};

// Handles are never reused while the module is loaded.
std::map<long, LayerSnapshot> LayerSnapshotStore;
// Handles start at 1, so the map never holds 0.
long lastHandle = 0;

// Every group is walked, and a repeated group keeps its last value.
LayerRecord RecordOf(const ResBuf* record) {
  LayerRecord layer;
  for (const ResBuf* item = record; item; item = item->next) {
    if (item->type == 2 && item->value.string) layer.name = item->value.string;
    if (item->type == 70) layer.flags = item->value.integer;
    if (item->type == 62) layer.colour = item->value.integer;
    if (item->type == 6 && item->value.string) layer.linetype = item->value.string;
  }
  return layer;
}

std::vector<LayerRecord> LayerTable() {
  std::vector<LayerRecord> layers;
  // The first call passes 1 to rewind the table and later calls pass 0 to go on; each record is
  // released after it is copied.
  for (ResBuf* record = acdbTblNext(HostFromUtf8("LAYER"), 1); record; record = acdbTblNext(HostFromUtf8("LAYER"), 0)) {
    layers.push_back(RecordOf(record));
    acutRelRb(record);
  }
  return layers;
}

// The slot's symbol, LYR_LST0 to LYR_LST2; a missing slot is 0. False for a slot
// that is not a number.
bool SlotSymbol(const ResBuf* args, HostString& symbol) {
  // Example: no argument gives LYR_LST0, and 2 gives LYR_LST2.
  ArgReader in(args);
  int slot = 0;
  if (!in.AtEnd() && !in.Clamped(0, 2, slot)) return false;
  symbol = HostFromUtf8("LYR_LST" + std::to_string(slot));
  return true;
}

// The stored snapshot the symbol names, or the store's end.
std::map<long, LayerSnapshot>::iterator Named(const HostString& symbol) {
  ResBuf* value = nullptr;
  auto found = LayerSnapshotStore.end();
  // Only 1 to 9 digits are read, so std::stol cannot overflow, and a value such as -3 or a word
  // finds nothing.
  if (acedGetSym(symbol, &value) == RTNORM && value && value->type == RTSTR && value->value.string) {
    const std::string text = HostToUtf8(value->value.string);
    if (!text.empty() && text.size() < 10 && text.find_first_not_of("0123456789") == std::string::npos)
      found = LayerSnapshotStore.find(std::stol(text));
  }
  acutRelRb(value);
  return found;
}

}  // namespace

// The snapshot the slot named before is erased first. The new one goes under the next handle,
// which is written into the symbol as decimal text.
int savlyr(const ResBuf* args) {
  HostString symbol;
  if (!SlotSymbol(args, symbol)) return acedRetNil();
  if (auto old = Named(symbol); old != LayerSnapshotStore.end()) LayerSnapshotStore.erase(old);
  LayerSnapshot snapshot;
  snapshot.currentLayer = TextVar("CLAYER");
  snapshot.layers = LayerTable();
  LayerSnapshotStore[++lastHandle] = std::move(snapshot);
  ResBuf handle;
  handle.type = RTSTR;
  handle.value.string = nullptr;
  SetString(&handle, HostFromUtf8(std::to_string(lastHandle)));
  acedPutSym(symbol, &handle);
  ReleaseValue(handle);
  return acedRetNil();
}

// Builds a single .layer command. The snapshot's current layer is thawed before it is set current,
// since a frozen layer cannot be current.
int reslyr(const ResBuf* args) {
  HostString symbol;
  if (!SlotSymbol(args, symbol)) return acedRetNil();
  auto found = Named(symbol);
  if (found == LayerSnapshotStore.end()) return acedRetNil();
  const LayerSnapshot* snapshot = &found->second;
  ChainBuilder tokens;
  auto option = [&tokens](const char* name, const HostString& layer) {
    tokens.AddString(HostFromUtf8(name));
    tokens.AddString(layer);
  };
  tokens.AddString(HostFromUtf8(".layer"));
  option("t", snapshot->currentLayer);
  option("s", snapshot->currentLayer);
  // Layers are matched by name in any case; those added since the snapshot, or deleted from the
  // drawing, are passed over.
  for (const LayerRecord& now : LayerTable()) {
    auto saved = std::find_if(snapshot->layers.begin(), snapshot->layers.end(),
                              [&](const LayerRecord& r) { return HostUpper(r.name) == HostUpper(now.name); });
    if (saved == snapshot->layers.end()) continue;
    // Any change in flags sends both the freeze or thaw option and the lock or unlock option.
    if (saved->flags != now.flags) {
      option(saved->flags & 1 ? "f" : "t", now.name);
      option(saved->flags & 4 ? "LO" : "U", now.name);
    }
    if (saved->colour != now.colour) {
      tokens.AddString(HostFromUtf8("c"));
      // The saved colour is sent as it is, a negative one included.
      tokens.AddInt(static_cast<short>(saved->colour));
      tokens.AddString(now.name);
    }
    if (saved->linetype != now.linetype) {
      tokens.AddString(HostFromUtf8("l"));
      tokens.AddString(saved->linetype);
      tokens.AddString(now.name);
    }
  }
  // The empty answer ends the .layer command.
  tokens.AddString(HostString());
  acedCommand(tokens.Head());
  return acedRetNil();
}
