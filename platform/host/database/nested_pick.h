#pragma once

#include "platform/host/resbuf.h"

// The nested pick at a point of the UCS, without a prompt: the entity whose drawn
// geometry meets the pick box (PICKBOX pixels each way) around the point, the
// last drawn first (entity_hits.h). The entities of a block reference's block are
// picked where the reference places them, blocks within blocks included; the chain then holds
// the references that hold the entity, innermost first (RTENAME items; nullptr
// for an entity of the drawing itself). An attribute is picked itself, with the
// references that hold its reference (none for a reference of the drawing).
// RTERROR when nothing lies there.
// The caller releases the chain.
HOST_API int acedNEntSelP(const double point[3], AdsName& entity, ResBuf** containers);
