#pragma once

#include "platform/host/error_status.h"
#include "platform/host/resbuf.h"

// Objects of a database by identity (object_ids.cpp).
struct AcDbObjectId {
  AdsName entity;  // the stand-in identifies an object by its name, which carries its database
};

// The identity of an entity of the current drawing.
HOST_API int acdbGetObjectId(AcDbObjectId& id, const AdsName& entity);
// The entity name of an identity, of the current drawing or of a side database.
HOST_API int acdbGetAdsName(AdsName& entity, const AcDbObjectId& id);
