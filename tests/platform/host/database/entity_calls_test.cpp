// The entity and table calls of the drawing database, called as a plug-in does.
#include <array>
#include <fstream>

#include "platform/drawing/drawing_file.h"
#include "platform/host/commands/commands.h"
#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "tests/platform/host/database/drawing_host.h"

namespace {

using P = std::array<double, 3>;

// Converts a UTF-8 literal to the host's string type, so tests can write Chinese names directly.
HostString H(const char* utf8) { return HostFromUtf8(utf8); }

// Makes a LINE from its type, layer and two end points; the points travel as three-element arrays.
AdsName MakeLine(const char* layer, P from, P to) {
  return Make({{0, H("LINE")}, {8, H(layer)}, {10, from}, {11, to}});
}

// Answers empty text for a missing group or one holding no string, so comparisons need no null
// checks.
std::string TextOf(const ResBuf* item) { return item && item->value.string ? HostToUtf8(item->value.string) : ""; }

// Owns one result chain and releases it with acutRelRb when the test's scope ends, so an early
// ASSERT return still frees it.
struct Owned {
  ResBuf* chain;
  explicit Owned(ResBuf* c) : chain(c) {}
  ~Owned() { acutRelRb(chain); }
};

using EntityCalls = DrawingTest;

TEST_F(EntityCalls, MadeLineAnswersItsDataList) {
  AdsName line = MakeLine("WALL", {1, 2, 0}, {4, 6, 0});
  Owned list(acdbEntGet(line));
  ASSERT_NE(list.chain, nullptr);
  // The data list starts with the entity's own name under code -1, followed by its type, layer and
  // a handle under code 5.
  EXPECT_EQ(list.chain->type, -1);
  EXPECT_EQ(list.chain->value.name, line);
  EXPECT_EQ(TextOf(Find(list.chain, 0)), "LINE");
  EXPECT_EQ(TextOf(Find(list.chain, 8)), "WALL");
  EXPECT_FALSE(TextOf(Find(list.chain, 5)).empty());
  EXPECT_DOUBLE_EQ(Find(list.chain, 11)->value.point[1], 6);
  // The layer was made with the entity.
  Owned layer(acdbTblSearch(H("LAYER"), H("wall"), 0));
  // The search by lower-case wall still finds the WALL record, so layer names are matched without
  // case.
  EXPECT_NE(layer.chain, nullptr);
}

// A LINE without its end point, an unknown type, a lone VERTEX and an INSERT of an absent block
// are each refused.
TEST_F(EntityCalls, RefusesIncompleteOrUnknownEntities) {
  EXPECT_EQ(Make({{0, H("LINE")}, {10, P{0, 0, 0}}}), AdsName{});
  EXPECT_EQ(Make({{0, H("BANANA")}, {10, P{0, 0, 0}}}), AdsName{});
  EXPECT_EQ(Make({{0, H("VERTEX")}, {10, P{0, 0, 0}}}), AdsName{});  // no polyline begun
  EXPECT_EQ(Make({{0, H("INSERT")}, {2, H("NOSUCH")}, {10, P{0, 0, 0}}}), AdsName{});
  AdsName last;
  // RTERROR confirms that none of the refused makes left an entity behind.
  EXPECT_EQ(acdbEntLast(last), RTERROR);
}

// POLYLINE, VERTEX and SEQEND lists go to acdbEntMake one at a time. The host holds them back
// until SEQEND, and only then adds the header with its subentities.
TEST_F(EntityCalls, PolylineIsMadeWholeAtItsSequenceEnd) {
  AdsName before = MakeLine("0", {0, 0, 0}, {1, 0, 0});
  ResBuf* head = acutBuildList({{0, H("POLYLINE")}, {70, 1}});
  ResBuf* v1 = acutBuildList({{0, H("VERTEX")}, {10, P{0, 0, 0}}, {42, 0.5}});
  ResBuf* v2 = acutBuildList({{0, H("VERTEX")}, {10, P{5, 0, 0}}});
  ResBuf* end = acutBuildList({{0, H("SEQEND")}});
  EXPECT_EQ(acdbEntMake(head), RTNORM);
  EXPECT_EQ(acdbEntMake(v1), RTNORM);
  AdsName last;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  EXPECT_EQ(last, before);  // nothing made until the sequence end
  EXPECT_EQ(acdbEntMake(v2), RTNORM);
  EXPECT_EQ(acdbEntMake(end), RTNORM);
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  Owned header(acdbEntGet(last));
  EXPECT_EQ(TextOf(Find(header.chain, 0)), "POLYLINE");
  // The walk meets the vertices and the sequence end, each owned by the header.
  std::vector<std::string> types;
  AdsName at = last, next;
  while (acdbEntNext(&at, next) == RTNORM) {
    Owned sub(acdbEntGet(next));
    types.push_back(TextOf(Find(sub.chain, 0)));
    // Each subentity's -2 group names the polyline header as its owner.
    EXPECT_EQ(Find(sub.chain, -2)->value.name, last);
    at = next;
  }
  // The walk from the header visits both vertices and then the sequence end before it runs out.
  EXPECT_EQ(types, (std::vector<std::string>{"VERTEX", "VERTEX", "SEQEND"}));

  // A bad vertex drops the whole polyline: nothing of it is made, later entities are.
  EXPECT_EQ(acdbEntMake(head), RTNORM);
  EXPECT_EQ(acdbEntMake(v1), RTNORM);
  ResBuf* bad = acutBuildList({{0, H("VERTEX")}, {40, 1.0}});
  // A vertex without its 10 point is refused, and the refusal drops the pending polyline, so the
  // SEQEND that follows has nothing to close and fails too.
  EXPECT_EQ(acdbEntMake(bad), RTERROR);
  EXPECT_EQ(acdbEntMake(end), RTERROR);
  AdsName now;
  ASSERT_EQ(acdbEntLast(now), RTNORM);
  // The last entity is still the first polyline's header.
  EXPECT_EQ(now, last);
  EXPECT_NE(MakeLine("0", {0, 0, 0}, {2, 0, 0}), AdsName{});
  // The lists built by acutBuildList belong to the test and are released once, after every make is
  // done.
  for (ResBuf* r : {head, v1, v2, end, bad}) acutRelRb(r);
}

TEST_F(EntityCalls, ModifiesGroupsAndRefusesWhatTheHostRefuses) {
  AdsName line = MakeLine("A", {0, 0, 0}, {1, 0, 0});
  Owned list(acdbEntGet(line));
  // Find answers const pointers into the owned chain; the cast lets the test edit the list in
  // place before handing it to acdbEntMod.
  ResBuf* layer = const_cast<ResBuf*>(Find(list.chain, 8));
  SetString(layer, H("B"));
  const_cast<ResBuf*>(Find(list.chain, 11))->value.point[0] = 9;
  ASSERT_EQ(acdbEntMod(list.chain), RTNORM);
  Owned after(acdbEntGet(line));
  EXPECT_EQ(TextOf(Find(after.chain, 8)), "B");
  EXPECT_DOUBLE_EQ(Find(after.chain, 11)->value.point[0], 9);

  // A changed type, a name of no entity, an entity on a locked layer: refused.
  Owned retyped(acdbEntGet(line));
  SetString(const_cast<ResBuf*>(Find(retyped.chain, 0)), H("CIRCLE"));
  EXPECT_EQ(acdbEntMod(retyped.chain), RTERROR);
  // A -1 group holding the null name matches no entity.
  Owned nobody(acutBuildList({{-1, AdsName{}}, {62, 1}}));
  EXPECT_EQ(acdbEntMod(nobody.chain), RTERROR);
  // Locking layer B through the LAYER command makes the colour change refused; unlocking it lets
  // the same list through.
  acedCommand({{RTSTR, H(".layer")}, {RTSTR, H("lo")}, {RTSTR, H("B")}, {RTSTR, H("")}});
  // Only the entity name and the new colour are given, and once B is unlocked acdbEntMod accepts
  // this partial list.
  Owned colour(acutBuildList({{-1, line}, {62, 3}}));
  EXPECT_EQ(acdbEntMod(colour.chain), RTERROR);
  acedCommand({{RTSTR, H(".layer")}, {RTSTR, H("u")}, {RTSTR, H("B")}, {RTSTR, H("")}});
  EXPECT_EQ(acdbEntMod(colour.chain), RTNORM);
}

TEST_F(EntityCalls, ExtendedDataIsCheckedAsTheHostDoes) {
  AdsName line = MakeLine("0", {0, 0, 0}, {1, 0, 0});
  auto attach = [&](std::initializer_list<RbItem> xdata) {
    // The list starts with the entity name and an empty -3 marker; the extended data is linked in
    // after the marker by walking to the tail.
    ResBuf* list = acutBuildList({{-1, line}, {-3, {}}});
    ResBuf* tail = list;
    while (tail->next) tail = tail->next;
    // Linking the data chain into the list lets the single acutRelRb below free both.
    tail->next = acutBuildList(xdata);
    int status = acdbEntMod(list);
    acutRelRb(list);
    return status;
  };
  EXPECT_EQ(attach({{1001, H("VOKAPP")}, {1000, H("x")}}), RTERROR);  // not registered
  ASSERT_EQ(acdbRegApp(H("VOKAPP")), RTNORM);
  // Registering the same name in another case fails, so application names are matched without
  // case.
  EXPECT_EQ(acdbRegApp(H("vokapp")), RTERROR);
  // A brace opened and never closed, and a close before any open, both make the data refused.
  EXPECT_EQ(attach({{1001, H("VOKAPP")}, {1002, H("{")}, {1000, H("x")}}), RTERROR);
  EXPECT_EQ(attach({{1001, H("VOKAPP")}, {1002, H("}")}, {1002, H("{")}}), RTERROR);
  // A single text of 17000 characters is refused.
  EXPECT_EQ(attach({{1001, H("VOKAPP")}, {1000, HostString(17000, 'x')}}), RTERROR);
  // Balanced braces around an integer, followed by a real, are accepted.
  EXPECT_EQ(attach({{1001, H("VOKAPP")}, {1002, H("{")}, {1070, 7}, {1002, H("}")}, {1040, 2.5}}), RTNORM);

  ResBuf* apps = acutBuildList({{RTSTR, H("VOKAPP")}});
  // With a list naming VOKAPP, acdbEntGetX answers the -3 marker followed by that application's
  // data; the plain acdbEntGet below leaves the marker out.
  Owned with(acdbEntGetX(line, apps));
  acutRelRb(apps);
  const ResBuf* marker = Find(with.chain, -3);
  ASSERT_NE(marker, nullptr);
  EXPECT_EQ(TextOf(marker->next), "VOKAPP");
  EXPECT_EQ(Find(marker, 1070)->value.integer, 7);
  Owned without(acdbEntGet(line));
  EXPECT_EQ(Find(without.chain, -3), nullptr);

  // Data given again replaces the application's old values.
  EXPECT_EQ(attach({{1001, H("VOKAPP")}, {1000, H("new")}}), RTNORM);
  // The pattern * asks for the data of every registered application.
  ResBuf* all = acutBuildList({{RTSTR, H("*")}});
  Owned again(acdbEntGetX(line, all));
  acutRelRb(all);
  EXPECT_EQ(TextOf(Find(again.chain, 1000)), "new");
  // The 1070 value from the earlier attach is gone, so data given again replaces the application's
  // set rather than merging with it.
  EXPECT_EQ(Find(again.chain, 1070), nullptr);
}

TEST_F(EntityCalls, DeleteTogglesAndTheWalkPassesErasedEntities) {
  AdsName a = MakeLine("0", {0, 0, 0}, {1, 0, 0});
  AdsName b = MakeLine("0", {0, 0, 0}, {2, 0, 0});
  AdsName c = MakeLine("0", {0, 0, 0}, {3, 0, 0});
  // Deleting b erases it. The walk from a then passes over it to c, and acdbEntGet answers nullptr
  // for it.
  ASSERT_EQ(acdbEntDel(b), RTNORM);
  AdsName next;
  ASSERT_EQ(acdbEntNext(&a, next), RTNORM);
  EXPECT_EQ(next, c);
  EXPECT_EQ(acdbEntGet(b), nullptr);
  ASSERT_EQ(acdbEntDel(c), RTNORM);
  AdsName last;
  ASSERT_EQ(acdbEntLast(last), RTNORM);
  // With c erased as well, the last entity is a.
  EXPECT_EQ(last, a);
  ASSERT_EQ(acdbEntDel(b), RTNORM);  // brought back
  ASSERT_EQ(acdbEntNext(&a, next), RTNORM);
  EXPECT_EQ(next, b);
  // A null first argument starts the walk at the drawing's first entity.
  ASSERT_EQ(acdbEntNext(nullptr, next), RTNORM);
  EXPECT_EQ(next, a);
}

TEST_F(EntityCalls, HandlesFindTheirEntities) {
  AdsName line = MakeLine("0", {0, 0, 0}, {1, 0, 0});
  Owned list(acdbEntGet(line));
  AdsName found;
  // The handle text taken from group 5 leads back to the same entity name.
  ASSERT_EQ(acdbHandEnt(Find(list.chain, 5)->value.string, found), RTNORM);
  EXPECT_EQ(found, line);
  // A well-formed handle that names no entity and a text that is not hexadecimal are both refused.
  EXPECT_EQ(acdbHandEnt(H("FFFFF"), found), RTERROR);
  EXPECT_EQ(acdbHandEnt(H("zz"), found), RTERROR);
}

TEST_F(EntityCalls, NamesOfAnotherDrawingAreRefused) {
  AdsName line = MakeLine("0", {0, 0, 0}, {1, 0, 0});
  Document* first = curDoc();
  // Opening a second document makes it current. Every call with the first drawing's entity name is
  // then refused until that drawing is activated again.
  HostOpenDocument();
  EXPECT_EQ(acdbEntGet(line), nullptr);
  AdsName next;
  EXPECT_EQ(acdbEntNext(&line, next), RTERROR);
  EXPECT_EQ(acdbEntDel(line), RTERROR);
  HostActivateDocument(first);
  Owned back(acdbEntGet(line));
  EXPECT_NE(back.chain, nullptr);
}

TEST_F(EntityCalls, TablesAreSearchedAndWalked) {
  // One LAYER command run makes the layer and sets its colour to 3; the empty string ends the
  // command.
  acedCommand({{RTSTR, H(".layer")}, {RTSTR, H("m")}, {RTSTR, H("墙线")}, {RTSTR, H("c")}, {RTSTR, H("3")},
               {RTSTR, H("墙线")}, {RTSTR, H("")}});
  // The table name is given in lower case. The record carries its name and colour but, as checked
  // below, no handle group.
  Owned layer(acdbTblSearch(H("layer"), H("墙线"), 1));
  ASSERT_NE(layer.chain, nullptr);
  EXPECT_EQ(TextOf(Find(layer.chain, 2)), "墙线");
  EXPECT_EQ(Find(layer.chain, 62)->value.integer, 3);
  EXPECT_EQ(Find(layer.chain, 5), nullptr);
  EXPECT_EQ(acdbTblSearch(H("LAYER"), H("none"), 0), nullptr);
  // The walk starts again on rewind and ends with nullptr.
  std::vector<std::string> names;
  // Passing 1 rewinds the table walk and 0 continues it; each record is released as soon as its
  // name is taken.
  for (ResBuf* r = acdbTblNext(H("LAYER"), 1); r; r = acdbTblNext(H("LAYER"), 0)) {
    names.push_back(TextOf(Find(r, 2)));
    acutRelRb(r);
  }
  EXPECT_NE(std::find(names.begin(), names.end(), "0"), names.end());
  EXPECT_NE(std::find(names.begin(), names.end(), "墙线"), names.end());
}

TEST_F(EntityCalls, LayerCommandEffects) {
  auto flags = [](const char* name) {
    Owned layer(acdbTblSearch(H("LAYER"), H(name), 0));
    // Answers -1 for a missing layer, so its flag checks fail rather than pass.
    return layer.chain ? Find(layer.chain, 70)->value.integer : -1;
  };
  auto colour = [](const char* name) {
    Owned layer(acdbTblSearch(H("LAYER"), H(name), 0));
    return layer.chain ? Find(layer.chain, 62)->value.integer : 0;
  };
  acedCommand({{RTSTR, H(".layer")}, {RTSTR, H("m")}, {RTSTR, H("W1")}, {RTSTR, H("m")}, {RTSTR, H("W2")},
               {RTSTR, H("lo")}, {RTSTR, H("W*")}, {RTSTR, H("off")}, {RTSTR, H("W1")}, {RTSTR, H("")}});
  // Lo with the W* wildcard locks both layers, which sets bit 4 of their flags.
  EXPECT_EQ(flags("W1") & 4, 4);
  EXPECT_EQ(flags("W2") & 4, 4);
  // Turning W1 off shows as a negative colour number, while W2 stays positive.
  EXPECT_LT(colour("W1"), 0);
  EXPECT_GT(colour("W2"), 0);
  acedCommand({{RTSTR, H(".layer")}, {RTSTR, H("u")}, {RTSTR, H("W2")}, {RTSTR, H("on")}, {RTSTR, H("W1")},
               {RTSTR, H("")}});
  // Unlocking W2 clears bit 4, and turning W1 on makes its colour positive again.
  EXPECT_EQ(flags("W2") & 4, 0);
  EXPECT_GT(colour("W1"), 0);
}

TEST_F(EntityCalls, AnglesAreRadiansToProgramsAndDegreesInFiles) {
  // The arc's start and end angles are given in radians, pi/2 and pi.
  AdsName arc = Make({{0, H("ARC")}, {10, P{0, 0, 0}}, {40, 1.0}, {50, 1.5707963267948966}, {51, 3.141592653589793}});
  Make({{0, H("MTEXT")}, {10, P{0, 0, 0}}, {40, 1.0}, {50, 0.5}, {1, H("m")}});
  Owned list(acdbEntGet(arc));
  // acdbEntGet hands the same radians back.
  EXPECT_NEAR(Find(list.chain, 50)->value.real, 1.5707963267948966, 1e-14);
  std::string path = folder_ + "/angles.dxf";
  ASSERT_TRUE(HostSaveDrawing(path));
  std::string error;
  auto saved = db::LoadDrawingFile(path, error);
  ASSERT_TRUE(saved) << error;
  const auto& entities = db::Entities(*saved);
  // Only the arc and the MTEXT were made, so the saved file holds two entities in that order.
  ASSERT_EQ(entities.size(), 2u);
  // In the file, the arc's end angle of pi is written as 180 degrees, while the MTEXT's group 50
  // keeps its radian value.
  EXPECT_NEAR(*db::FindGroup(entities[0]->groups, 51)->AsReal(), 180, 1e-12);
  EXPECT_DOUBLE_EQ(*db::FindGroup(entities[1]->groups, 50)->AsReal(), 0.5);  // MTEXT: radians
}

TEST_F(EntityCalls, TableRecordsAreMadeLikeEntities) {
  struct Case {
    const char* make;
    const char* answer;
  } cases[] = {
      {"(car (entmake '((0 . \"LAYER\") (2 . \"墙线\") (62 . 1))))", "(0 . \"LAYER\")"},
      {"(mapcar '(lambda (c) (cdr (assoc c (tblsearch \"LAYER\" \"墙线\")))) '(2 62 70 6))",
       "(\"墙线\" 1 0 \"CONTINUOUS\")"},
      {"(entmake '((0 . \"LAYER\") (2 . \"墙线\")))", "nil"},  // the name is taken
      {"(entmake '((0 . \"LAYER\") (62 . 1)))", "nil"},          // no name
      {"(car (entmake '((0 . \"STYLE\") (2 . \"HZ\") (3 . \"txt.shx\") (4 . \"hztxt.shx\") (40 . 0.0) (41 . 0.8))))",
       "(0 . \"STYLE\")"},
      {"(cdr (assoc 4 (tblsearch \"STYLE\" \"hz\")))", "\"hztxt.shx\""},
      {"(car (entmake '((0 . \"LTYPE\") (2 . \"DASHED2\") (3 . \"__ __\") (72 . 65) (73 . 0) (40 . 0.0))))",
       "(0 . \"LTYPE\")"},
      {"(cdr (assoc 2 (tblsearch \"LTYPE\" \"DASHED2\")))", "\"DASHED2\""},
      {"(entlast)", "nil"},  // records are no entities
  };
  // The strings are evaluated in order, so later cases rely on records made by earlier ones. A
  // record made without flags or linetype gets 0 and CONTINUOUS, and STYLE HZ is found by the name
  // hz.
  for (const Case& c : cases) EXPECT_EQ(Eval(c.make), c.answer) << c.make;
}

// A point keeps the dimension it was read with through entget and entmod, and
// one a program makes takes the form its entity's layout defines; LISP sees
// three coordinates either way, as before.
TEST_F(EntityCalls, PointsKeepTheirDimensionAndMadeOnesTakeTheLayouts) {
  const std::string path = folder_ + "/flat.dxf";
  // The LWPOLYLINE's vertices come only as 10 and 20 groups, so its points are read as
  // two-dimensional.
  std::ofstream(path) << "0\nSECTION\n2\nENTITIES\n0\nLWPOLYLINE\n8\n0\n90\n2\n70\n0\n10\n1\n20\n2\n10\n3\n20\n4\n"
                         "0\nENDSEC\n0\nEOF\n";
  HostOpenDocument(H(path.c_str()));
  // LISP still sees the first vertex with a z of 0.
  EXPECT_EQ(Eval("(cdr (assoc 10 (entget (entlast))))"), "(1.0 2.0 0.0)");
  // One evaluation makes four changes. It runs an unchanged entmod and an entmod that swaps in a
  // two-coordinate point. It also makes a new LWPOLYLINE and a new LINE from two-coordinate
  // points.
  EXPECT_EQ(Eval("(progn (entmod (entget (entlast)))"
                 " (entmod (subst '(10 5.0 6.0) (assoc 10 (entget (entlast))) (entget (entlast))))"
                 " (entmake '((0 . \"LWPOLYLINE\") (90 . 2) (70 . 0) (10 0.0 0.0) (10 1.0 1.0)))"
                 " (entmake '((0 . \"LINE\") (10 0.0 0.0) (11 1.0 1.0))) T)"),
            "T");
  const std::string saved = folder_ + "/saved.dxf";
  ASSERT_TRUE(HostSaveDrawing(saved));
  std::string error;
  auto drawing = db::LoadDrawingFile(saved, error);
  ASSERT_TRUE(drawing) << error;
  const auto& entities = db::Entities(*drawing);
  ASSERT_EQ(entities.size(), 3u);
  std::vector<std::vector<int>> dimensions;
  for (const db::Object* entity : entities) {
    dimensions.emplace_back();
    for (const db::Group& g : entity->groups)
      if (g.PointDimension()) dimensions.back().push_back(g.PointDimension());
  }
  // Both LWPOLYLINEs write two-dimensional points, while the LINE writes three-dimensional ones
  // although it was given two coordinates.
  EXPECT_EQ(dimensions, (std::vector<std::vector<int>>{{2, 2}, {2, 2}, {3, 3}}));
  // The substituted point (5,6) replaced the first vertex of the file's polyline.
  EXPECT_EQ(db::FindGroup(entities[0]->groups, 10)->AsPoint(), (db::Point3{5, 6, 0}));
}

TEST_F(EntityCalls, OpenedDrawingBringsItsHeaderVariables) {
  // $CECOLOR is a number in the file and a text here: it is not taken.
  const std::string path = folder_ + "/plan.dxf";
  // Each header variable comes with its own group code: 8 for the layer name, 40 a real, 70 an
  // integer, 10/20/30 a point and 62 a colour number.
  std::ofstream(path) << "0\nSECTION\n2\nHEADER\n9\n$ACADVER\n1\nAC1021\n9\n$CLAYER\n8\n墙线\n"
                         "9\n$TEXTSIZE\n40\n3.5\n9\n$USERI1\n70\n42\n9\n$CECOLOR\n62\n1\n"
                         "9\n$EXTMIN\n10\n-5.0\n20\n-6.0\n30\n0.0\n0\nENDSEC\n0\nEOF\n";
  HostOpenDocument(H(path.c_str()));
  // CECOLOR keeps the host's BYLAYER because the file's number is not taken, and ACADVER answers
  // the host's release rather than the file's AC1021.
  EXPECT_EQ(Eval("(mapcar 'getvar '(\"CLAYER\" \"TEXTSIZE\" \"USERI1\" \"EXTMIN\" \"CECOLOR\" \"ACADVER\"))"),
            std::string("(\"墙线\" 3.5 42 (-5.0 -6.0 0.0) \"BYLAYER\" \"") + TestRelease() + "\")");
  HostOpenDocument();  // a new drawing starts from the host's own values
  // The new drawing shows layer 0 and text size 2.5 rather than the opened file's values.
  EXPECT_EQ(Eval("(list (getvar \"CLAYER\") (getvar \"TEXTSIZE\"))"), "(\"0\" 2.5)");
}

}  // namespace
