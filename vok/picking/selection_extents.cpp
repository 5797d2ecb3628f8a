// The extents of a selection set or a block (vr_ssext).
#include "common/result_buffers.h"
#include "platform/host/commands/commands.h"
#include "platform/host/database/entities.h"
#include "platform/host/database/extents.h"
#include "platform/host/database/selection.h"
#include "vok/picking/lisp_functions.h"
#include "vok/picking/picking.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/coordinate_systems.h"
#include "vok/spine/selection_members.h"
#include "vok/spine/system_variables.h"

namespace {

// Answers sent to a host command that still waits for input stop after this many.
constexpr int kMaxEmptyAnswers = 100;

void AddSetExtents(const AdsName& set, AcDbExtents& extents) {
  for (const AdsName& member : SelectionMembers(set)) {
    HostString type = EntityType(member);
    if (type == HostFromUtf8("ATTRIB") || type == HostFromUtf8("VERTEX")) continue;
    AcDbExtents one;
    if (acdbGetGeomExtents(member, one) == RTNORM) extents.addExt(one);
  }
}

// The database method; false for a missing block.
bool DatabaseExtents(const ResBuf* subject, AcDbExtents& extents) {
  if (subject && subject->type == RTPICKS) {
    AddSetExtents(subject->value.name, extents);
    return true;
  }
  HostString block = subject && subject->type == RTSTR && subject->value.string ? HostString(subject->value.string)
                                                                                 : HostFromUtf8("*Model_Space");
  return extents.addBlockExt(block) == RTNORM;
}

// The base point of the block named by a string argument; the origin when it has none.
void BlockBasePoint(const ResBuf* name, double base[3]) {
  OwnedChain record(acdbTblSearch(HostFromUtf8("BLOCK"), name->value.string ? HostStringView(name->value.string)
                                                                              : HostStringView(), 0));
  const ResBuf* point = FindItem(record.chain, 10);
  for (int i = 0; i < 3; ++i) base[i] = point ? point->value.point[i] : 0;
}

int AnswerExtents(const double minimum[3], const double maximum[3]) {
  ChainBuilder answer;
  answer.AddPoint(minimum);
  answer.AddPoint(maximum);
  return acedRetList(answer.Head());
}

int AnswerExtents(const AcDbExtents& extents) { return AnswerExtents(extents.minPoint, extents.maxPoint); }

// The block's extents as the command method inserts it at "0,0,0": its base
// point at the UCS's origin, its box turned with the UCS into the world.
AcDbExtents InsertedAtUcsOrigin(const ResBuf* name, const AcDbExtents& block) {
  double base[3];
  BlockBasePoint(name, base);
  AcDbExtents placed;
  for (int corner = 0; corner < 8; ++corner) {
    double local[3], world[3];
    for (int i = 0; i < 3; ++i) local[i] = ((corner >> i & 1) ? block.maxPoint[i] : block.minPoint[i]) - base[i];
    if (TransPoint(local, CoordinateSystem::Ucs, CoordinateSystem::World, world)) placed.addPoint(world);
  }
  return placed;
}

// Empty answers while a host command is still active (CMDACTIVE neither 0 nor 32).
void FinishCommand() {
  for (int i = 0; i < kMaxEmptyAnswers; ++i) {
    short active = ShortVar("CMDACTIVE");
    if (active == 0 || active == 32) return;
    acedCommand({{RTSTR, HostString()}});
  }
}

// Undo marks only help while undo is on for more than a single command.
bool UndoAvailable() {
  short control = ShortVar("UNDOCTL");
  return (control & 1) && !(control & 2);
}

// The command method: everything but the subject erased, the view zoomed to the
// extents and EXTMIN and EXTMAX read, then all of it undone.
int CommandExtents(const ResBuf* subject) {
  acedCommand({{RTSTR, HostFromUtf8(".undo")}, {RTSTR, HostFromUtf8("m")}});
  bool measure = true;
  if (subject && subject->type == RTPICKS) {
    acedCommand({{RTSTR, HostFromUtf8(".erase")}, {RTSTR, HostFromUtf8("all")}, {RTSTR, HostFromUtf8("r")},
                 {RTPICKS, subject->value.name}, {RTSTR, HostString()}});
  } else if (subject && subject->type == RTSTR) {
    HostString name = subject->value.string ? HostString(subject->value.string) : HostString();
    ResBuf* record = acdbTblSearch(HostFromUtf8("BLOCK"), name, 0);
    measure = record != nullptr;
    acutRelRb(record);
    if (measure) {
      acedCommand({{RTSTR, HostFromUtf8(".erase")}, {RTSTR, HostFromUtf8("all")}, {RTSTR, HostString()}});
      acedCommand({{RTSTR, HostFromUtf8(".insert")}, {RTSTR, name}, {RTSTR, HostFromUtf8("0,0,0")}});
      FinishCommand();
    }
  }
  double minimum[3], maximum[3];
  bool answered = false;
  AdsName last;
  if (measure && acdbEntLast(last) == RTNORM && !HostEqualNoCase(EntityType(last), HostFromUtf8("VIEWPORT"))) {
    acedCommand({{RTSTR, HostFromUtf8(".zoom")}, {RTSTR, HostFromUtf8("e")}});
    PointVar("EXTMIN", minimum);
    PointVar("EXTMAX", maximum);
    answered = true;
  }
  acedCommand({{RTSTR, HostFromUtf8(".undo")}, {RTSTR, HostFromUtf8("b")}});
  FinishCommand();
  return answered ? AnswerExtents(minimum, maximum) : acedRetNil();
}

}  // namespace

int vr_ssext(const ResBuf* args) {
  ArgReader in(args);
  bool byCommand = in.Type(RTT);
  const ResBuf* subject = in.Current();
  AcDbExtents extents;
  if (!byCommand) {
    if (!DatabaseExtents(subject, extents)) return acedRetNil();
    if (extents.valid) return AnswerExtents(extents);
  }
  if (UndoAvailable()) return CommandExtents(subject);
  // Without undo the drawing could not be given back: nothing is erased.
  if (!byCommand || !DatabaseExtents(subject, extents) || !extents.valid) return acedRetNil();
  if (subject && subject->type == RTSTR) return AnswerExtents(InsertedAtUcsOrigin(subject, extents));
  return AnswerExtents(extents);
}
