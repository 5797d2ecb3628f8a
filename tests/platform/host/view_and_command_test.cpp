#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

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

// A drawing opens in the view it was saved in: its VPORT "*ACTIVE" record's
// view, else its header's $VIEWCTR and $VIEWSIZE. The record's centre lies in the
// display coordinates of its view, about its target and turned by its twist; the
// host keeps the centre as a point of the world, and a point of the drawing there
// shows in the middle of the view.
TEST_F(ViewTest, ADrawingOpensInItsSavedView) {
  const std::string header = "0\nSECTION\n2\nHEADER\n9\n$VIEWCTR\n10\n50\n20\n60\n9\n$VIEWSIZE\n40\n30\n0\nENDSEC\n";
  const auto active = [](const std::string& groups) {
    return "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nVPORT\n0\nVPORT\n2\n*ACTIVE\n70\n0\n" + groups +
           "0\nENDTAB\n0\nENDSEC\n";
  };
  const std::string plain = "12\n-20\n22\n35\n40\n80\n";
  // Centre (10, 0) about the target (100, 200), the view turned a quarter: the
  // world's x axis points up the screen.
  const std::string turned = "12\n10\n22\n0\n40\n60\n17\n100\n27\n200\n37\n0\n16\n0\n26\n0\n36\n1\n51\n90\n";
  // Looked at from below, the world's x axis points left.
  const std::string below = "12\n10\n22\n0\n40\n60\n16\n0\n26\n0\n36\n-1\n";
  struct Case {
    const char* name;
    std::string file;
    const char* view;  // VIEWCTR, TARGET and VIEWDIR in the world, VIEWSIZE, VIEWTWIST
    double world[3];   // a point of the drawing
    int x, y;          // the pixel it shows at
  } cases[] = {
      {"active.dxf",
       header + active(plain),
       "((-20.0 35.0 0.0) (0.0 0.0 0.0) (0.0 0.0 1.0) 80.0 0.0)",
       {-20, 35, 0},
       400,
       300},
      {"target.dxf",
       header + active(plain + "17\n1000\n27\n2000\n37\n0\n"),
       "((980.0 2035.0 0.0) (1000.0 2000.0 0.0) (0.0 0.0 1.0) 80.0 0.0)",
       {980, 2035, 0},
       400,
       300},
      {"twist.dxf",
       header + active(turned),
       "((100.0 190.0 0.0) (100.0 200.0 0.0) (0.0 0.0 1.0) 60.0 1.5708)",
       {105, 190, 0},
       400,
       250},
      {"below.dxf",
       header + active(below),
       "((-10.0 0.0 0.0) (0.0 0.0 0.0) (0.0 0.0 -1.0) 60.0 0.0)",
       {-15, 0, 0},
       450,
       300},
      {"header.dxf", header, "((50.0 60.0 0.0) (0.0 0.0 0.0) (0.0 0.0 1.0) 30.0 0.0)", {50, 60, 0}, 400, 300},
      {"plain.dxf",
       "0\nSECTION\n2\nENTITIES\n0\nENDSEC\n",
       "((210.0 148.5 0.0) (0.0 0.0 0.0) (0.0 0.0 1.0) 297.0 0.0)",
       {210, 148.5, 0},
       400,
       300},
  };
  for (const Case& c : cases) {
    const std::string path = folder_ + "/" + c.name;
    std::ofstream(path) << c.file << "0\nEOF\n";
    ASSERT_EQ(Eval("(host-open-drawing \"" + path + "\")"), "T") << c.name;
    EXPECT_EQ(Eval("(list (trans (getvar \"VIEWCTR\") 1 0) (trans (getvar \"TARGET\") 1 0)"
                   " (trans (getvar \"VIEWDIR\") 1 0 T) (getvar \"VIEWSIZE\")"
                   " (getvar \"VIEWTWIST\"))"),
              c.view)
        << c.name;
    int x = 0, y = 0;
    ASSERT_EQ(acedCoordFromWorldToPixel(2, c.world, x, y), RTNORM) << c.name;
    EXPECT_EQ(std::pair(x, y), std::pair(c.x, c.y)) << c.name;
  }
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

// The handle of an entity, block entities included.
std::string HandleOf(const AdsName& entity) {
  std::string handle;
  ResBuf* data = acdbEntGet(entity);
  for (const ResBuf* item = data; item; item = item->next)
    if (item->type == 5) handle = HostToUtf8(item->value.string);
  acutRelRb(data);
  return handle;
}

TEST_F(ViewTest, NestedPickFindsWhatLiesAtThePointInsideTheReferenceThere) {
  // Block B: an MTEXT at (1,1) and a line from (10,0) to (10,10); OUTER holds B at (5,0).
  std::string path = WriteDrawing(folder_, "pick.dxf", "",
                                  "0\nBLOCK\n2\nB\n70\n0\n10\n0\n20\n0\n30\n0\n"
                                  "0\nMTEXT\n5\nA1\n8\n0\n10\n1\n20\n1\n30\n0\n1\nm\n"
                                  "0\nLINE\n5\nA2\n8\n0\n10\n10\n20\n0\n30\n0\n11\n10\n21\n10\n31\n0\n0\nENDBLK\n"
                                  "0\nBLOCK\n2\nOUTER\n70\n0\n10\n0\n20\n0\n30\n0\n"
                                  "0\nINSERT\n5\nA3\n8\n0\n2\nB\n10\n5\n20\n0\n30\n0\n0\nENDBLK\n",
                                  "0\nINSERT\n5\nB1\n8\n0\n2\nB\n10\n0\n20\n0\n30\n0\n"
                                  "0\nINSERT\n5\nB2\n8\n0\n2\nB\n10\n100\n20\n0\n30\n0\n41\n2\n42\n2\n50\n90\n"
                                  "0\nINSERT\n5\nB3\n8\n0\n2\nOUTER\n10\n200\n20\n0\n30\n0\n");
  Eval("(host-open-drawing \"" + path + "\")");
  struct Case {
    double x, y;
    const char* entity;
    std::vector<std::string> chain;
  };
  const Case cases[] = {
      {1, 1, "A1", {"B1"}},
      {98, 2, "A1", {"B2"}},  // turned a quarter and doubled
      {90, 20.5, "A2", {"B2"}},
      {206, 1, "A1", {"A3", "B3"}},  // innermost first
  };
  for (const Case& c : cases) {
    const double point[3] = {c.x, c.y, 0};
    AdsName picked;
    ResBuf* containers = nullptr;
    ASSERT_EQ(acedNEntSelP(point, picked, &containers), RTNORM) << c.x;
    EXPECT_EQ(HandleOf(picked), c.entity) << c.x;
    std::vector<std::string> chain;
    for (const ResBuf* item = containers; item; item = item->next) chain.push_back(HandleOf(item->value.name));
    EXPECT_EQ(chain, c.chain) << c.x;
    acutRelRb(containers);
  }
  // Nothing at the point: a queued pick is no answer, and stays for whoever asks next.
  InputEvent event;
  event.kind = InputKind::Entity;
  ASSERT_EQ(acdbEntNext(nullptr, event.entity), RTNORM);
  HostQueueInput(event);
  const double empty[3] = {50, 50, 0};
  AdsName picked;
  ResBuf* containers = nullptr;
  EXPECT_EQ(acedNEntSelP(empty, picked, &containers), RTERROR);
  EXPECT_EQ(containers, nullptr);
  EXPECT_TRUE(HostInputPending());
}

TEST_F(ViewTest, MenuCallsAreRecorded) {
  acedMenuCmd(HostFromUtf8("P=vok.defmenu"));
  acedMenuCmd(HostFromUtf8("P=*"));
  EXPECT_EQ(HostTakeMenuCalls(), (std::vector<std::string>{"P=vok.defmenu", "P=*"}));
  EXPECT_TRUE(HostTakeMenuCalls().empty());
}

}  // namespace
