// regioncp on polylines and regions.
#include <cmath>
#include <cstdio>

#include "tests/support/vok_host.h"

namespace {

using RegionCentroid = VokHostTest;

// The four corners of a 10 by 10 square as group 10 points.
const char* kSquare = "(10 0.0 0.0) (10 10.0 0.0) (10 10.0 10.0) (10 0.0 10.0)";

// extra goes before the vertices, and flag bit 1 makes the polyline closed.
std::string Lw(const std::string& vertices, int flags, const std::string& extra = "") {
  return "(entmake '((0 . \"LWPOLYLINE\") (90 . 4) (70 . " + std::to_string(flags) + ") " + extra + vertices + "))";
}

TEST_F(RegionCentroid, ClosedPolylinesAnswerTheirCentroid) {
  Eval(Lw(kSquare, 1));
  EXPECT_EQ(Eval("(regioncp (entlast))"), "(5.0 5.0 0.0)");
  // An L of three unit squares.
  Eval(Lw("(10 0.0 0.0) (10 2.0 0.0) (10 2.0 1.0) (10 1.0 1.0) (10 1.0 2.0) (10 0.0 2.0)", 1));
  // The three unit squares have centroids (0.5 0.5), (1.5 0.5) and (0.5 1.5), whose mean is (5/6
  // 5/6).
  EXPECT_EQ(Eval("(mapcar '(lambda (v) (rtos v 2 6)) (regioncp (entlast)))"), "(\"0.833333\" \"0.833333\" \"0.000000\")");
  // A centroid that succeeds prints nothing.
  EXPECT_EQ(Output(), "");
}

TEST_F(RegionCentroid, OldStylePolylineIsLeftAsItWas) {
  Eval("(entmake '((0 . \"POLYLINE\") (66 . 1) (70 . 1) (10 0.0 0.0 0.0)))"
       "(foreach p '((0.0 0.0) (10.0 0.0) (10.0 10.0) (0.0 10.0))"
       "  (entmake (list '(0 . \"VERTEX\") (cons 10 p) '(70 . 0))))"
       "(entmake '((0 . \"SEQEND\")))");
  // before holds the header's data so it can be compared once regioncp has run.
  EXPECT_EQ(Eval("(setq before (entget (entlast))) (regioncp (entlast))"), "(5.0 5.0 0.0)");
  EXPECT_EQ(Eval("(equal before (entget (entlast)))"), "T");
  // The header is still followed by its VERTEX entities.
  EXPECT_EQ(Eval("(cdr (assoc 0 (entget (entnext (entlast)))))"), "\"VERTEX\"");
}

TEST_F(RegionCentroid, ArcedOutlineInATiltedPlaneMapsThroughThePlaneAxes) {
  // A 2 x 2 square with a half circle on its top edge, lying in the plane whose
  // normal is (0 -1 0) at elevation 3; its first edge runs along the object y axis.
  Eval(Lw("(10 2.0 0.0) (10 2.0 2.0) (42 . 1.0) (10 0.0 2.0) (10 0.0 0.0)", 1,
          "(38 . 3.0) (210 0.0 -1.0 0.0) "));
  const double pi = std::acos(-1.0);
  // The square has area 4 with centroid y 1; the half circle of radius 1 on top has area pi / 2
  // with centroid y 2 + 4 / (3 pi), so the moments add to 4 + pi + 2/3 over the area 4 + pi / 2.
  const double cy = (4 + pi + 2.0 / 3) / (4 + pi / 2);
  char expected[200];
  // x is 1 by symmetry and z is the elevation 3; trans maps that object point through the plane's
  // normal to world coordinates.
  std::snprintf(expected, sizeof expected, "(equal (regioncp (entlast)) (trans '(1.0 %.17g 3.0) '(0.0 -1.0 0.0) 0) 1e-9)",
                cy);
  EXPECT_EQ(Eval(expected), "T");
}

TEST_F(RegionCentroid, RegionsAreUsedDirectly) {
  Eval(Lw(kSquare, 1, "(38 . 5.0) "));
  EXPECT_EQ(Eval("(setq r (host-make-region (entlast))) (cdr (assoc 0 (entget r)))"), "\"REGION\"");
  // The elevation 5 given to the polyline comes through as the centroid's z.
  EXPECT_EQ(Eval("(regioncp r)"), "(5.0 5.0 5.0)");
}

TEST_F(RegionCentroid, RefusalsAreReported) {
  struct Case {
    const char* setup;
    const char* message;
  } cases[] = {
      {"(entmake '((0 . \"LWPOLYLINE\") (90 . 4) (70 . 0) (10 0.0 0.0) (10 1.0 0.0) (10 1.0 1.0) (10 0.0 1.0)))",
       "\nPolyline is not closed"},
      {"(entmake '((0 . \"CIRCLE\") (10 0.0 0.0 0.0) (40 . 1.0)))", "\nEntity selected is not a polyline or region"},
      {"(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 1.0 0.0 0.0)))", "\nEntity selected is not a polyline or region"},
      {"(entmake '((0 . \"POLYLINE\") (66 . 1) (70 . 9))) (entmake '((0 . \"VERTEX\") (10 0.0 0.0 0.0) (70 . 32)))"
       "(entmake '((0 . \"SEQEND\")))",
       "\nEntity selected is not a polyline or region"},
      {"(entmake '((0 . \"LWPOLYLINE\") (90 . 3) (70 . 1) (10 0.0 0.0) (10 1.0 0.0) (10 2.0 0.0)))",
       "\nFailed to createFromCurves!"},
  };
  for (const Case& c : cases) {
    Eval(c.setup);
    // Drains what the setup printed so that only regioncp's message is compared.
    Output();
    EXPECT_EQ(Eval("(regioncp (entlast))"), "nil") << c.setup;
    EXPECT_EQ(Output(), c.message) << c.setup;
  }
  // A string and a deleted entity both fail before any geometry is read.
  EXPECT_EQ(Eval("(regioncp \"x\")"), "nil");
  EXPECT_EQ(Output(), "\nFailed to get object Id");
  EXPECT_EQ(Eval("(setq e (entlast)) (entdel e) (regioncp e)"), "nil");
  EXPECT_EQ(Output(), "\nFailed to get object Id");
}

}  // namespace
