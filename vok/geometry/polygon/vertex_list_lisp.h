#pragma once

#include <vector>

#include "platform/host/resbuf.h"
#include "vok/geometry/polygon/poly_records.h"

class ArgReader;

// Vertex lists between LISP value chains and the polygon engine.

// Reads one vertex list at the reader, wrapped in a list or not, and moves the
// reader past it. Points are RTPOINT, RT3DPOINT and the extended-data point
// codes; numbers RTREAL, RTSHORT, RTLONG and the extended-data reals and
// integers; an item of code 1001 ends the list, so extended data reads
// directly. Answers RTNORM, RTNONE (closing asked for and not possible) or
// RTERROR (malformed). When read is given it receives the items the loop was
// read from, as they stand in the list.
int ListToLoop(ArgReader& in, bool close, PolyLoop& loop, std::vector<VertexItem>* read = nullptr);
// Appends the loop as RT3DPOINT points and RTREAL bulges.
void LoopToList(const PolyLoop& loop, ChainBuilder& chain);
// Reports exhausted memory on the command line; the function answers nil.
int OutOfMemory();
