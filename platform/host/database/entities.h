#pragma once

// Implemented in entity_calls.cpp (entities) and symbol_tables.cpp
// (symbol tables).
#include <string>

#include "platform/host/resbuf.h"

// The current drawing's entities and symbol tables. Data lists are chains of DXF
// groups (type = group code); extended data follows a -3 item as 1001 groups and
// their values. Names of entities carry their drawing: a name from another
// drawing, or from a drawing reloaded since, is refused like an unknown one.

// The entity's data list without (acdbEntGet) or with the extended data of the
// named applications (acdbEntGetX; apps is a chain of RTSTR, "*" for all).
// These two also take names of a side database while it lives (side_databases.h).
// nullptr when the name is refused. The caller releases the chain.
HOST_API ResBuf* acdbEntGet(const AdsName& entity);
HOST_API ResBuf* acdbEntGetX(const AdsName& entity, const ResBuf* apps);
// Writes the groups of a data list that holds (-1 . name) into that entity.
// Refused (RTERROR) for a wrong group type, a changed entity type, a locked layer,
// or extended data the host would not take.
HOST_API int acdbEntMod(const ResBuf* list);
// Makes an entity from a data list. A POLYLINE, its VERTEX items and an INSERT
// with attributes are held until their SEQEND and then made all at once.
HOST_API int acdbEntMake(const ResBuf* list);
// Erases the entity, or brings an erased one back.
HOST_API int acdbEntDel(const AdsName& entity);
// The entity after the given one (nullptr: the first of the drawing); vertices,
// attributes and sequence ends are met too. RTERROR at the end.
HOST_API int acdbEntNext(const AdsName* entity, AdsName& next);
HOST_API int acdbEntLast(AdsName& last);
HOST_API int acdbHandEnt(HostStringView handle, AdsName& entity);

// Symbol tables (LAYER, LTYPE, STYLE, DIMSTYLE, APPID, BLOCK, VIEW, UCS, VPORT).
HOST_API ResBuf* acdbTblSearch(HostStringView table, HostStringView name, int setNext);
HOST_API ResBuf* acdbTblNext(HostStringView table, int rewind);
// Registers an application name for extended data; RTERROR when it already is.
HOST_API int acdbRegApp(HostStringView application);
