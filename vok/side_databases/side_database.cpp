#include "vok/side_databases/side_database.h"

#include <vector>

#include "common/result_buffers.h"
#include "platform/host/database/entities.h"
#include "platform/host/database/side_databases.h"
#include "platform/host/database/wildcard.h"
#include "vok/side_databases/lisp_functions.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/layer_codes.h"

namespace {

// The drawing hopendwg read last: the names it answered stay valid until the
// next call, which deletes it.
HostDatabase* SideDatabase = nullptr;

struct EntityPatterns {
  HostString layer;
  HostString type;  // upper case
};

enum class LayerCase { AsStored, Upper };

// The layer pattern and the type pattern behind the first argument: each counts
// only when it and the argument before it are strings; "*" otherwise.
EntityPatterns ReadPatterns(ArgReader& reader) {
  EntityPatterns patterns{HostFromUtf8("*"), HostFromUtf8("*")};
  HostString layerTemplate, type;
  if (reader.String(layerTemplate)) {
    patterns.layer = ExpandLayerCodes(layerTemplate, nullptr, 0);
    if (reader.String(type)) patterns.type = HostUpper(type);
  }
  return patterns;
}

// Answers the names of the entities on matching layers with matching types, in
// the order given; nil when none matches.
int AnswerMatching(const std::vector<AcDbObjectId>& entities, const EntityPatterns& patterns, LayerCase layerCase) {
  const HostString layerPattern = layerCase == LayerCase::Upper ? HostUpper(patterns.layer) : patterns.layer;
  ChainBuilder names;
  for (const AcDbObjectId& id : entities) {
    AdsName name;
    if (acdbGetAdsName(name, id) != eOk) continue;
    ResBuf* data = acdbEntGet(name);
    const HostString layer = ItemText(data, 8);
    if (acutWcMatch(layerCase == LayerCase::Upper ? HostUpper(layer) : layer, layerPattern) == RTNORM &&
        acutWcMatch(HostUpper(ItemText(data, 0)), patterns.type) == RTNORM)
      names.AddName(name);
    acutRelRb(data);
  }
  return names.Head() ? acedRetList(names.Head()) : acedRetNil();
}

}  // namespace

void ReleaseSideDatabase() {
  acdbDeleteDatabase(SideDatabase);
  SideDatabase = nullptr;
}

int hopendwg(const ResBuf* args) {
  ReleaseSideDatabase();
  ArgReader reader(args);
  HostString file;
  if (!reader.String(file)) return acedRetNil();
  const EntityPatterns patterns = ReadPatterns(reader);
  HostDatabase* database = acdbNewDatabase(false);
  std::vector<AcDbObjectId> modelSpace;
  if (readDwgFile(database, file) != eOk ||
      getBlockEntities(database, HostFromUtf8("*Model_Space"), modelSpace) != eOk) {
    acdbDeleteDatabase(database);
    return acedRetNil();
  }
  SideDatabase = database;
  return AnswerMatching(modelSpace, patterns, LayerCase::AsStored);
}

int hopenblk(const ResBuf* args) {
  ArgReader reader(args);
  HostString block;
  if (!reader.String(block)) return acedRetNil();
  const EntityPatterns patterns = ReadPatterns(reader);
  HostDatabase* database = acdbWorkingDatabase();
  std::vector<AcDbObjectId> entities;
  if (!database || getBlockEntities(database, block, entities) != eOk) return acedRetNil();
  return AnswerMatching(entities, patterns, LayerCase::Upper);
}
