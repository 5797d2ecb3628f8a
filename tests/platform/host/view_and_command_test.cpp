#include <gtest/gtest.h>

#include <cmath>

#include "platform/host/database/entities.h"
#include "platform/host/database/nested_pick.h"
#include "platform/host/database/transforms.h"
#include "platform/host/database/viewports.h"
#include "platform/host/desktop/menu_calls.h"
#include "platform/host/host_control.h"
#include "platform/host/input/input.h"
#include "platform/host/views/sysvars.h"
#include "platform/host/views/views.h"
#include "tests/support/drawing_fixture.h"
#include "tests/support/vok_host.h"

namespace {

class ViewTest : public HostTest {};

TEST_F(ViewTest, PixelsAndDrawingPointsRoundTripUnderATwist) {
  double target[3] = {5, 5, 0}, direction[3] = {0, 0, 1};
  HostSetView(target, direction, 0.5);
  for (auto [x, y] : {std::pair{0, 0}, {400, 300}, {799, 17}, {-20, 650}}) {
    double display[3], world[3];
    ASSERT_EQ(acedCoordFromPixelToWorld(2, x, y, display), RTNORM);
    ResBuf dcs, wcs;
    dcs.type = wcs.type = RTSHORT;
    dcs.value.integer = 2;
    wcs.value.integer = 0;
    ASSERT_EQ(acedTrans(display, &dcs, &wcs, 0, world), RTNORM);
    int px = 0, py = 0;
    ASSERT_EQ(acedCoordFromWorldToPixel(2, world, px, py), RTNORM);
    EXPECT_EQ(px, x);
    EXPECT_EQ(py, y);
  }
  // The middle of the view is the view's centre; one pixel is VIEWSIZE / SCREENSIZE height.
  double middle[3], corner[3];
  acedCoordFromPixelToWorld(2, 400, 300, middle);
  acedCoordFromPixelToWorld(2, 400, 0, corner);
  EXPECT_NEAR(corner[1] - middle[1], 297.0 / 2, 1e-9);
}

TEST_F(ViewTest, SetCurrentView) {
  ViewRecord view;
  view.centre[0] = 10;
  view.centre[1] = 20;
  view.height = 50;
  view.perspective = true;
  ASSERT_EQ(acedSetCurrentView(view, 2), RTNORM);
  EXPECT_EQ(Eval("(getvar \"VIEWCTR\")"), "(10.0 20.0 0.0)");
  EXPECT_EQ(Eval("(getvar \"VIEWSIZE\")"), "50.0");
  EXPECT_EQ(Eval("(getvar \"VIEWMODE\")"), "1");
  view.height = 0;
  EXPECT_EQ(acedSetCurrentView(view, 2), RTERROR);
}

TEST_F(ViewTest, CommandsUnderWay) {
  Eval("(host-begin-command \"LINE\") (host-begin-command \"'ZOOM\")");
  EXPECT_EQ(Eval("(list (getvar \"CMDNAMES\") (getvar \"CMDACTIVE\"))"), "(\"LINE'ZOOM\" 3)");
  Eval("(host-end-command)");
  EXPECT_EQ(Eval("(list (getvar \"CMDNAMES\") (getvar \"CMDACTIVE\"))"), "(\"LINE\" 1)");
  Eval("(host-begin-command \"'PAN\") (host-end-command \"cancel\")");  // a cancel ends them all
  EXPECT_EQ(Eval("(list (getvar \"CMDNAMES\") (getvar \"CMDACTIVE\"))"), "(\"\" 0)");
  EXPECT_EQ(Eval("(host-end-command)"), "nil");
  EXPECT_EQ(Eval("(setvar \"CMDNAMES\" \"X\")"), "nil");  // read-only to programs
}

TEST_F(ViewTest, ActiveViewports) {
  ResBuf* list = nullptr;
  auto ids = [&list]() {
    std::vector<int> out;
    for (const ResBuf* item = list; item; item = item->next)
      if (item->type == RTLB && item->next && item->next->type == RTSHORT) out.push_back(item->next->value.integer);
    acutRelRb(list);
    return out;
  };
  ASSERT_EQ(acedVports(&list), RTNORM);
  EXPECT_EQ(ids(), std::vector<int>{2});
  Eval("(host-model-viewports 3)");
  acedVports(&list);
  EXPECT_EQ(ids(), (std::vector<int>{2, 3, 4}));
  Eval("(entmake '((0 . \"VIEWPORT\") (410 . \"Layout1\") (10 1.0 1.0 0.0) (40 . 2.0) (41 . 2.0) (69 . 2)))");
  Eval("(entmake '((0 . \"VIEWPORT\") (410 . \"Layout2\") (10 1.0 1.0 0.0) (40 . 2.0) (41 . 2.0) (69 . 3)))");
  Eval("(setvar \"CTAB\" \"LAYOUT1\") (setvar \"TILEMODE\" 0)");
  acedVports(&list);
  EXPECT_EQ(ids(), (std::vector<int>{1, 2}));
}

TEST_F(ViewTest, NestedPickTakesTheQueuedEntityAndItsBlockReference) {
  std::string path = WriteDrawing(folder_, "pick.dxf", "",
                                  "0\nBLOCK\n2\nB\n70\n0\n0\nMTEXT\n8\n0\n1\nm\n0\nENDBLK\n",
                                  "0\nINSERT\n8\n0\n2\nB\n10\n0\n20\n0\n30\n0\n");
  Eval("(host-open-drawing \"" + path + "\")");
  AdsName insert, inner, picked;
  ASSERT_EQ(acdbEntLast(insert), RTNORM);
  ResBuf* block = acdbTblSearch(HostFromUtf8("BLOCK"), HostFromUtf8("B"), 0);
  for (ResBuf* item = block; item; item = item->next)
    if (item->type == -2) inner = item->value.name;
  acutRelRb(block);
  double point[3] = {0, 0, 0};
  ResBuf* containers = nullptr;
  EXPECT_EQ(acedNEntSelP(point, picked, &containers), RTERROR);  // nothing queued
  for (const AdsName& queued : {inner, insert}) {
    InputEvent event;
    event.kind = InputKind::Entity;
    event.entity = queued;
    HostQueueInput(event);
    ASSERT_EQ(acedNEntSelP(point, picked, &containers), RTNORM);
    EXPECT_EQ(picked, queued);
    if (queued == inner) {
      ASSERT_TRUE(containers);
      EXPECT_EQ(containers->value.name, insert);
      EXPECT_EQ(containers->next, nullptr);
    } else {
      EXPECT_EQ(containers, nullptr);
    }
    acutRelRb(containers);
  }
  HostQueueInput(InputEvent{InputKind::Keyword});
  EXPECT_EQ(acedNEntSelP(point, picked, &containers), RTERROR);
  EXPECT_TRUE(HostInputPending());  // left for whoever asks next
}

TEST_F(ViewTest, MenuCallsAreRecorded) {
  acedMenuCmd(HostFromUtf8("P=vok.defmenu"));
  acedMenuCmd(HostFromUtf8("P=*"));
  EXPECT_EQ(HostTakeMenuCalls(), (std::vector<std::string>{"P=vok.defmenu", "P=*"}));
  EXPECT_TRUE(HostTakeMenuCalls().empty());
}

}  // namespace
