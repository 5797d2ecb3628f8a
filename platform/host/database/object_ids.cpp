/*
 * Converts between entity names and ids that wrap them. Getting an id refuses erased objects,
 * getting a name accepts any known name, and on failure neither output is touched.
 */
#include "platform/host/database/object_ids.h"

#include "platform/host/database/drawings.h"

int acdbGetObjectId(AcDbObjectId& id, const AdsName& entity) {
  const db::Object* object = db::ObjectOfName(entity);
  if (!object || object->erased) return eInvalidInput;
  id.entity = entity;
  return eOk;
}

int acdbGetAdsName(AdsName& entity, const AcDbObjectId& id) {
  if (!db::ObjectOfAnyName(id.entity)) return eInvalidInput;
  entity = id.entity;
  return eOk;
}
