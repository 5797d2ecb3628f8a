#pragma once

#include <string>

#include "platform/drawing/database.h"
#include "platform/host/resbuf.h"

// A drawing's group lists as the host's chains and back, and the rules the
// host applies to their values on the way.
namespace db {

// Group lists and chains. Texts are converted between UTF-8 and the host text.
ResBuf* ChainFromGroups(const Database& db, const GroupList& groups, ResBuf** tail);
// Reads a flat data list; the -1 name goes to *name when given, groups after a -3
// item to xdata. A value whose type does not suit its group code is an error.
bool GroupsFromChain(const ResBuf* chain, GroupList& groups, GroupList& xdata, AdsName* name,
                     bool* hasXdata);

// Whether a program handed the stored value back as the host handed it out. A
// text reaches a program in the host's text and cut at a NUL, so texts that
// differ may reach it alike: an 8-bit host hands out a kept byte and a file's own
// "\U+F7XX" alike.
bool HandedBackAsItWas(const Group& stored, const Group& given);

// Angle groups (50 to 58) are degrees in drawing files and radians for
// programs; an MTEXT keeps radians in both.
void AnglesToRadians(GroupList& groups, const std::string& type);
void AnglesToDegrees(GroupList& groups, const std::string& type);

// Extended data the host accepts: registered applications, balanced 1002
// braces, at most 16 KB in all.
bool ExtendedDataValid(Database& db, const GroupList& xdata);

}  // namespace db
