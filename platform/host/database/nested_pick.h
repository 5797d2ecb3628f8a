#pragma once

#include "platform/host/resbuf.h"

// The nested pick at a point, without a prompt: the entity found there, which may
// lie inside a block definition, and the chain of the references that hold it
// (RTENAME items, innermost first; nullptr for an entity of the drawing itself;
// the stand-in gives the first reference of the drawing to the entity's block).
// The stand-in takes what lies at the point from the input queue: an entity event
// at the head of the queue is taken; anything else finds nothing (RTERROR) and
// stays queued. The caller releases the chain.
HOST_API int acedNEntSelP(const double point[3], AdsName& entity, ResBuf** containers);
