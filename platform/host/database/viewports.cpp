/*
 * Builds acedVports' answer from the TILEMODE and CTAB variables and the VIEWPORT entities. The
 * model-space tile count is file state, set by HostSetModelViewports or the host-model-viewports
 * test function. AddViewport writes each entry as an open list holding the id and two corners.
 */
#include "platform/host/database/viewports.h"

#include "platform/host/database/drawings.h"
#include "platform/host/host_control.h"
#include "platform/host/scripting/host_functions.h"
#include "platform/host/scripting/test_functions.h"
#include "platform/host/views/sysvars.h"

namespace {

// The number of tiled model viewports; HostSetModelViewports keeps it at 1 or more.
int modelViewports = 1;

int IntVar(const char* name) {
  ResBuf value;
  // A missing or non-short variable reads as 0, so an unreadable TILEMODE takes the layout branch.
  if (acedGetVar(HostFromUtf8(name), &value) != RTNORM || value.type != RTSHORT) return 0;
  return value.value.integer;
}

std::string CurrentLayout() {
  ResBuf value;
  if (acedGetVar(HostFromUtf8("CTAB"), &value) != RTNORM || value.type != RTSTR) return {};
  std::string layout = HostToUtf8(value.value.string ? value.value.string : HostString());
  // The host string is released only after it has been copied to UTF-8.
  ReleaseValue(value);
  return layout;
}

double Real(const db::Object& object, int code) {
  const db::Group* group = db::FindGroup(object.groups, code);
  return group ? group->AsReal().value_or(0) : 0;
}

void AddViewport(ChainBuilder& list, int id, double left, double bottom, double right, double top) {
  list.OpenList();
  list.AddInt(static_cast<short>(id));
  double lower[3] = {left, bottom, 0}, upper[3] = {right, top, 0};
  list.AddPoint(lower, RTPOINT);
  list.AddPoint(upper, RTPOINT);
  list.CloseList();
}

}  // namespace

int acedVports(ResBuf** list) {
  if (!list) return RTERROR;
  ChainBuilder out;
  if (IntVar("TILEMODE") != 0) {
    for (int i = 0; i < modelViewports; ++i)
      AddViewport(out, i + 2, double(i) / modelViewports, 0, double(i + 1) / modelViewports, 1);
  } else {
    AddViewport(out, 1, 0, 0, 1, 1);
    HostString layout = HostFromUtf8(CurrentLayout());
    db::Database* database = db::CurrentDatabase();
    for (const db::Object* object : database ? db::Entities(*database) : std::vector<db::Object*>{}) {
      if (object->erased || object->Type() != "VIEWPORT") continue;
      int id = db::GroupInt(object->groups, 69);
      // Id 1 is skipped because the paper-space viewport was already added. Layouts are compared
      // without case.
      if (id == 1 || !HostEqualNoCase(HostFromUtf8(db::GroupText(object->groups, 410)), layout)) continue;
      const db::Group* centre = db::FindGroup(object->groups, 10);
      const auto c = centre ? centre->AsPoint() : std::nullopt;
      // Corners are the centre plus or minus half of groups 40 and 41; centre (5,4) with 40=6 and
      // 41=2 gives (2,3)-(8,5).
      double x = c ? c->x : 0, y = c ? c->y : 0, w = Real(*object, 40) / 2, h = Real(*object, 41) / 2;
      AddViewport(out, id, x - w, y - h, x + w, y + h);
    }
  }
  *list = out.Release();
  return RTNORM;
}

// A count of zero or below falls back to one tile.
void HostSetModelViewports(int count) { modelViewports = count > 0 ? count : 1; }

void DefineViewportTestFunctions() {
  // (host-model-viewports N): model space shows N tiled viewports.
  DefineHostFunction(HostFromUtf8("host-model-viewports"), [](const ResBuf* args) -> ResBuf* {
    // A missing argument, one that is not a short, or one below 1 returns nil and leaves the count
    // unchanged.
    if (!args || args->type != RTSHORT || args->value.integer < 1) return nullptr;
    HostSetModelViewports(args->value.integer);
    return acutNewRb(RTT);
  });
}
