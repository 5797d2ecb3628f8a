// vr_poly and vr_drpl through the host's invoke path.
#include "platform/host/host_control.h"
#include "platform/host/views/temporary_graphics.h"
#include "tests/support/vok_host.h"

namespace {

using VertexLists = VokHostTest;

TEST_F(VertexLists, EntitiesAnswerTheirVertexLists) {
  // With a flag, vr_poly wraps the vertex list in a further list and, for polylines, adds one
  // width per segment.
  struct Case {
    const char* entity;  // the groups given to entmake
    const char* call;    // vr_poly's arguments after the entity
    const char* answer;
  } cases[] = {
      {"(0 . \"LINE\") (10 0.0 0.0 0.0) (11 10.0 0.0 0.0)", "", "((0.0 0.0 0.0) 0.0 (10.0 0.0 0.0))"},
      {"(0 . \"LINE\") (10 0.0 0.0 0.0) (11 10.0 0.0 0.0)", " 1", "(((0.0 0.0 0.0) 0.0 (10.0 0.0 0.0)))"},
      {"(0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 5.0)", "",
       "((5.0 0.0 0.0) 1.0 (-5.0 0.0 0.0) 1.0 (5.0 0.0 0.0))"},
      // Each vertex takes its own bulge and width; a vertex without them has 0.
      {"(0 . \"LWPOLYLINE\") (90 . 3) (70 . 0) (38 . 1.0) (10 0.0 0.0) (40 . 0.5) (42 . 0.25) (10 10.0 0.0) "
       "(10 10.0 10.0) (40 . 2.0) (42 . 1.0)",
       " 1", "(((0.0 0.0 1.0) 0.25 (10.0 0.0 1.0) 0.0 (10.0 10.0 1.0)) (0.5 0.0))"},
      {"(0 . \"LWPOLYLINE\") (90 . 3) (70 . 1) (38 . 1.0) (10 0.0 0.0) (40 . 0.5) (42 . 0.25) (10 10.0 0.0) "
       "(10 10.0 10.0) (40 . 2.0) (42 . 1.0)",
       " 1", "(((0.0 0.0 1.0) 0.25 (10.0 0.0 1.0) 0.0 (10.0 10.0 1.0) 1.0 (0.0 0.0 1.0)) (0.5 0.0 2.0))"},
      {"(0 . \"LWPOLYLINE\") (90 . 2) (70 . 0) (10 0.0 0.0) (42 . 0.5) (10 10.0 0.0)", "",
       "((0.0 0.0 0.0) 0.5 (10.0 0.0 0.0))"},
      {"(0 . \"TEXT\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"x\")", "", "nil"},
      {"(0 . \"TEXT\") (10 0.0 0.0 0.0) (40 . 1.0) (1 . \"x\")", " 1", "nil"},
  };
  // The open LWPOLYLINE answers widths (0.5 0.0), one for each of its two segments, so the third
  // vertex's 2.0 appears only once it is closed; closed, it also gains the closing point (0 0 1)
  // after the last bulge 1.0, and the elevation 38 becomes each z.
  for (const Case& c : cases) {
    Eval(std::string("(entmake '(") + c.entity + "))");
    // The entity and the call are printed with a failure.
    EXPECT_EQ(Eval(std::string("(vr_poly (entlast)") + c.call + ")"), c.answer) << c.entity << c.call;
  }
  // A non-entity or no argument at all answers nil.
  EXPECT_EQ(Eval("(vr_poly \"x\")"), "nil");
  EXPECT_EQ(Eval("(vr_poly)"), "nil");
}

TEST_F(VertexLists, OldStylePolylinesWalkTheirVertices) {
  // Header flag 1 closes it; the middle vertex carries flag 16 but is still walked, and each
  // vertex's group 40 gives its width.
  Eval("(entmake '((0 . \"POLYLINE\") (66 . 1) (70 . 1) (10 0.0 0.0 2.0)))"
       "(entmake '((0 . \"VERTEX\") (10 0.0 0.0 2.0) (40 . 1.0) (42 . 0.5) (70 . 0)))"
       "(entmake '((0 . \"VERTEX\") (10 9.0 9.0 2.0) (40 . 3.0) (70 . 16)))"
       "(entmake '((0 . \"VERTEX\") (10 4.0 0.0 2.0) (40 . 2.0) (70 . 0)))"
       "(entmake '((0 . \"SEQEND\")))");
  // The closing point (0 0 2) follows with bulge 0.0, and the widths are 1.0, 3.0 and 2.0.
  EXPECT_EQ(Eval("(vr_poly (entlast) 1)"),
            "(((0.0 0.0 2.0) 0.5 (9.0 9.0 2.0) 0.0 (4.0 0.0 2.0) 0.0 (0.0 0.0 2.0)) (1.0 3.0 2.0))");
  // A real flag is truncated: 1.9 asks for widths as 1 does.
  EXPECT_EQ(Eval("(vr_poly (entlast) 1.9)"),
            "(((0.0 0.0 2.0) 0.5 (9.0 9.0 2.0) 0.0 (4.0 0.0 2.0) 0.0 (0.0 0.0 2.0)) (1.0 3.0 2.0))");
  // Spline-fit: the frame's control points are passed over.
  Eval("(entmake '((0 . \"POLYLINE\") (66 . 1) (70 . 4) (10 0.0 0.0 0.0)))"
       "(entmake '((0 . \"VERTEX\") (10 0.0 0.0 0.0) (70 . 8)))"
       "(entmake '((0 . \"VERTEX\") (10 9.0 9.0 0.0) (70 . 16)))"
       "(entmake '((0 . \"VERTEX\") (10 4.0 0.0 0.0) (70 . 8)))"
       "(entmake '((0 . \"SEQEND\")))");
  // Only the two vertices flagged 8 are left.
  EXPECT_EQ(Eval("(vr_poly (entlast))"), "((0.0 0.0 0.0) 0.0 (4.0 0.0 0.0))");
  Eval("(entmake '((0 . \"POLYLINE\") (66 . 1) (70 . 64) (10 0.0 0.0 0.0)))"
       "(entmake '((0 . \"VERTEX\") (10 0.0 0.0 0.0) (70 . 192)))"
       "(entmake '((0 . \"SEQEND\")))");
  EXPECT_EQ(Eval("(vr_poly (entlast))"), "nil");  // a polyface mesh
}

TEST_F(VertexLists, ArcsBecomeOneBulgedSegment) {
  // A quarter circle of radius 2 about (1 1) runs from (3 1) to (1 3); its bulge is tan(pi / 8) =
  // 0.414214.
  Eval("(entmake '((0 . \"ARC\") (10 1.0 1.0 0.0) (40 . 2.0) (50 . 0.0) (51 . 1.5707963267948966)))");
  EXPECT_EQ(Eval("(setq l (vr_poly (entlast))) (list (length l) (equal (car l) '(3.0 1.0 0.0) 1e-9) "
                 "(equal (caddr l) '(1.0 3.0 0.0) 1e-9) (rtos (cadr l) 2 6))"),
            "(3 T T \"0.414214\")");
}

TEST_F(VertexLists, DrawsPolylinesWithWidthAndThickness) {
  // Mode 1 makes an entity; the third argument becomes width 40 and the fourth thickness 39, and
  // flag 70 of 0 leaves it open.
  EXPECT_EQ(Eval("(vr_drpl '((0 0) (10 0) 0.5 (10 10)) 1 0.5 2.0)"), "T");
  EXPECT_EQ(Eval("(list (cdr (assoc 40 (entget (entlast)))) (cdr (assoc 39 (entget (entlast)))) "
                 "(cdr (assoc 70 (entget (entlast)))))"),
            "(0.5 2.0 0)");
  // The bulge 0.5 after (10 0) stays on the second segment, and both segments take the width 0.5.
  EXPECT_EQ(Eval("(vr_poly (entlast) 1)"), "(((0.0 0.0 0.0) 0.0 (10.0 0.0 0.0) 0.5 (10.0 10.0 0.0)) (0.5 0.5))");
  EXPECT_EQ(Eval("(vr_drpl '((0 0) (10 0)) 1 0.5)"), "T");
  // No thickness argument gives 0.0.
  EXPECT_EQ(Eval("(list (cdr (assoc 40 (entget (entlast)))) (cdr (assoc 39 (entget (entlast)))))"), "(0.5 0.0)");
  EXPECT_EQ(Eval("(vr_drpl '((0 0) (10 0)) 7 0.5 3.0)"), "T");  // another mode: width and thickness 0
  EXPECT_EQ(Eval("(list (cdr (assoc 40 (entget (entlast)))) (cdr (assoc 39 (entget (entlast)))))"), "(0.0 0.0)");
}

TEST_F(VertexLists, PolylineTakesTheListsBulgesAsGiven) {
  struct Case {
    const char* draw;
    const char* bulges;  // group 42 of each vertex, compared exactly
  } cases[] = {
      {"(vr_drpl '((0 0) 0.3 (10 0) -0.7 (20 5) 2.5 (0 7)))", "(equal b '(0.3 -0.7 2.5 0.0))"},
      {"(vr_drpl '((0 0) 0.1 (10 0) 0.2 (10 10) 0.3 (0 0)))", "(equal b '(0.1 0.2 0.3 0.0))"},
      // No chord to bend: the number still goes to the vertex.
      {"(vr_drpl '((0 0) 0.5 (0 0) (10 0)))", "(equal b '(0.5 0.0 0.0))"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Eval(c.draw), "T") << c.draw;
    // The header is entlast, so the walk starts with its first VERTEX and collects each vertex's
    // group 42 until the SEQEND.
    Eval("(setq e (entlast) b nil)"
         "(while (= (cdr (assoc 0 (entget (setq e (entnext e))))) \"VERTEX\")"
         "  (setq b (append b (list (cdr (assoc 42 (entget e)))))))");
    EXPECT_EQ(Eval(c.bulges), "T") << c.draw << " " << Eval("b");
  }
}

TEST_F(VertexLists, CircleIsDrawnAsTwoHalfArcs) {
  // A radius of 5 is drawn as two half arcs starting at x = 5; -5 starts at -5 with bulges -1.
  EXPECT_EQ(Eval("(vr_drpl '((0 0) 5))"), "T");
  EXPECT_EQ(Eval("(vr_poly (entlast))"), "((5.0 0.0 0.0) 1.0 (-5.0 0.0 0.0) 1.0 (5.0 0.0 0.0))");
  EXPECT_EQ(Eval("(vr_drpl '((0 0) -5))"), "T");
  EXPECT_EQ(Eval("(vr_poly (entlast))"), "((-5.0 0.0 0.0) -1.0 (5.0 0.0 0.0) -1.0 (-5.0 0.0 0.0))");
}

TEST_F(VertexLists, MalformedListsDrawNothing) {
  for (const char* call : {"(vr_drpl '(\"x\"))", "(vr_drpl)", "(vr_drpl '(1.0 (0 0)))", "(vr_drpl \"x\" 0)"})
    EXPECT_EQ(Eval(call), "nil") << call;
  // Neither an entity nor a temporary vector comes out of a failed call.
  EXPECT_EQ(Eval("(entlast)"), "nil");
  EXPECT_TRUE(HostTakeGrDraws().empty());
}

TEST_F(VertexLists, TemporaryVectorsFollowTheFlattenedList) {
  // Drains draws left over from earlier work.
  HostTakeGrDraws();
  // Mode 0 only draws temporary vectors: three points give two vectors in colour 1, and no entity
  // is made.
  EXPECT_EQ(Eval("(vr_drpl '((0 0) (10 0) (10 10)) 0 1)"), "T");
  auto drawn = HostTakeGrDraws();
  ASSERT_EQ(drawn.size(), 2u);
  EXPECT_EQ(drawn[0].colour, 1);
  EXPECT_EQ(drawn[0].highlight, 1);
  // The second vector ends at (10 10).
  EXPECT_EQ(drawn[1].to[1], 10);
  EXPECT_EQ(Eval("(entlast)"), "nil");
  EXPECT_EQ(Eval("(vr_drpl '((0 0) 5.0) 0)"), "T");
  drawn = HostTakeGrDraws();
  // The circle is drawn as more than four short vectors, and with no colour given they have colour
  // -1.
  EXPECT_GT(drawn.size(), 4u);
  EXPECT_EQ(drawn.front().colour, -1);
  // Colour and highlight take reals, truncated toward zero.
  EXPECT_EQ(Eval("(vr_drpl '((0 0) (10 0)) 0 3.7 0.2)"), "T");
  drawn = HostTakeGrDraws();
  ASSERT_EQ(drawn.size(), 1u);
  EXPECT_EQ(drawn[0].colour, 3);
  EXPECT_EQ(drawn[0].highlight, 0);
}

TEST_F(VertexLists, PointsGoToTheUcsPlane) {
  // The UCS origin sits at z 5, so the 2D points (0 0) go to the world point (0 0 5).
  Eval("(host-set-ucs '(0.0 0.0 5.0) '(1.0 0.0 0.0) '(0.0 1.0 0.0))");
  EXPECT_EQ(Eval("(vr_drpl '((0 0) (10 0)))"), "T");
  EXPECT_EQ(Eval("(list (cdr (assoc 10 (entget (entlast)))) (cdr (assoc 10 (entget (entnext (entlast))))))"),
            "((0.0 0.0 5.0) (0.0 0.0 5.0))");
  // A UCS turned upright: the polyline lies in its plane, with the UCS z as normal.
  Eval("(host-set-ucs '(0.0 0.0 0.0) '(1.0 0.0 0.0) '(0.0 0.0 1.0))");
  EXPECT_EQ(Eval("(vr_drpl '((1 2) (3 4)))"), "T");
  // The normal is the UCS x axis crossed with its y axis, (1 0 0) x (0 0 1) = (0 -1 0).
  EXPECT_EQ(Eval("(cdr (assoc 210 (entget (entlast))))"), "(0.0 -1.0 0.0)");
  // The UCS point (1 2) is the origin plus 1 * (1 0 0) + 2 * (0 0 1), the world point (1 0 2).
  EXPECT_EQ(Eval("(equal (trans (cdr (assoc 10 (entget (entnext (entlast))))) '(0.0 -1.0 0.0) 0) '(1.0 0.0 2.0) 1e-9)"),
            "T");
}

}  // namespace
