#pragma once

#include <string_view>

#include "platform/host/resbuf.h"

// The user's answers to the host's input calls, taken from the input queue. Each
// call prints its prompt and takes events until one answers it:
//   a point or an entity pick: RTNORM with its point (UCS);
//   a typed text (keyword or text event) that matches a keyword of the last
//     acedInitGet: RTKWORD, the keyword then readable through acedGetInput;
//   Enter or a right click: RTNONE;
//   cancel, or an empty queue (a batch run has no user): RTCAN.
// Other events (keys, window messages, drag samples, dialog actions) are passed
// over; an answer the call cannot take prints a message and asks again.
//
// Keywords: separated by spaces. A typed text matches a keyword, without regard
// to case, when it is the whole keyword or, for a keyword that begins with
// capitals ("LType"), a beginning at least as long as those capitals ("LT",
// "LTY"); a keyword whose capitals stand inside it ("eXit") also takes exactly
// its capitals ("X"). A keyword without capitals must be typed whole.

// The keywords (and flags, kept but not acted on) for the next input call only.
HOST_API int acedInitGet(int flags, HostStringView keywords);
// The keyword of the last input call that answered one; RTERROR without.
HOST_API int acedGetInput(HostString& keyword);
// A keyword: RTNORM with the keyword as acedInitGet gave it; without keywords any
// typed text is taken as it stands.
HOST_API int acedGetKword(HostStringView prompt, HostString& result);
// A point; base, when given, is where the rubber line starts.
HOST_API int acedGetPoint(const double* base, HostStringView prompt, double result[3]);
// The opposite corner of a rectangle from base, which the call requires (RTERROR without).
HOST_API int acedGetCorner(const double* base, HostStringView prompt, double result[3]);

// An entity picked by the user (entity_pick.cpp): an entity event gives its
// entity; a point picks the last entity in drawing order whose drawn geometry
// meets the PICKBOX square around it on the screen (entity_hits.h). Nothing there: RTERROR with ERRNO 7; Enter:
// RTERROR with ERRNO 52; a keyword RTKWORD; cancel RTCAN. point receives the
// pick point (UCS). An empty prompt asks "\nSelect object: ".
HOST_API int acedEntSel(HostStringView prompt, AdsName& entity, double point[3]);

// Host side: the next input call's answer as the queue gives it (shared by the
// calls above); it takes the keywords of the last acedInitGet and records what
// was asked (call "point", "corner", "keyword" or "entity"; base or nullptr). takesPoint false:
// a point or pick is no answer. typedTextStands: without keywords, a typed text
// answers as it stands (RTKWORD).
struct InputAnswer {
  int status = RTCAN;  // RTNORM (point or entity), RTKWORD, RTNONE, RTCAN
  bool entityPick = false;
  AdsName entity;
  double point[3] = {0, 0, 0};
  HostString keyword;
};
HOST_API InputAnswer HostAskUser(std::string_view call, const double* base, HostStringView prompt, bool takesPoint,
                                 bool typedTextStands);
