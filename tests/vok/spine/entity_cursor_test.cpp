// The entity cursor: slots, walking, group reads and writes, UCS conversion.
#include "tests/vok/spine/cursor_fixture.h"

namespace {

using EntityCursorTest = CursorTest;

// getss puts the set in slot 3 and answers T. Each namess on that slot then hands out the next
// member in set order: a, then b, then nil once the set is used up.
TEST_F(EntityCursorTest, SlotsHandOutTheirMembersInTurn) {
  Line("a", "0", {0, 0, 0}, {1, 0, 0});
  Line("b", "0", {0, 0, 0}, {2, 0, 0});
  Set("ss", {});
  EXPECT_EQ(Eval("(ssadd a ss) (ssadd b ss) (getss ss 3)"), "T");
  EXPECT_EQ(Eval("(list (equal (namess 3) a) (equal (namess 3) b) (namess 3))"), "(T T nil)");
  // The same set again starts over without being freed.
  EXPECT_EQ(Eval("(getss ss 3) (equal (namess 3) a)"), "T");
  // Another set in the slot frees the old one only as far as the module held it.
  Set("other", {});
  // Loading "other" into slot 3 releases only the module's hold on ss, so ss still answers a
  // length of 2.
  EXPECT_EQ(Eval("(getss other 3) (sslength ss)"), "2");
  // other is empty, so its first namess already answers nil.
  EXPECT_EQ(Eval("(namess 3)"), "nil");
  EXPECT_EQ(Eval("(namess 4)"), "nil");  // an empty slot
}

// Each of these calls answers nil: slots 10 and -1, a real slot number, set and slot in the wrong
// order, or a missing argument, whether for getss or namess.
TEST_F(EntityCursorTest, SlotArgumentsAreStrict) {
  Set("ss", {});
  for (const char* call : {"(getss ss 10)", "(getss ss -1)", "(getss ss 3.0)", "(getss 3 ss)", "(getss ss)",
                           "(namess 10)", "(namess 1.0)", "(namess)"})
    EXPECT_EQ(Eval(call), "nil") << call;
}

// Each nextent answers the group 10 point of the next entity in drawing order, first the line's
// start and then the text's insertion point, and nil past the last entity.
TEST_F(EntityCursorTest, NextEntityWalksTheDrawing) {
  Line("a", "0", {1, 2, 0}, {5, 5, 0});
  Entity("tx", {{0, H("TEXT")}, {10, P{7, 8, 0}}, {40, 1.0}, {1, H("x")}});
  EXPECT_EQ(Eval("(list (nextent) (nextent) (nextent))"), "((1.0 2.0 0.0) (7.0 8.0 0.0) nil)");
}

TEST_F(EntityCursorTest, ReadsGroupsFromTheStartOrOnward) {
  Entity("e", {{0, H("LINE")}, {8, H("wall")}, {10, P{1, 2, 3}}, {11, P{4, 5, 6}}});
  // getent loads e's data list into the cursor and starts reading it from the first record.
  EXPECT_EQ(Eval("(getent e)"), "T");
  // The layer was given as "wall" but reads back upper case.
  EXPECT_EQ(Eval("(socas 8)"), "\"WALL\"");
  // With two codes, socas answers the first record matching either code, as (position code value)
  // with positions counted from 1. The records run -1, 0, 5, 8, 10, 11, so group 8 at position 4
  // comes before 10 or 11.
  EXPECT_EQ(Eval("(socas 10 8)"), "(4 8 \"WALL\")");  // -1, 0, 5, then the layer
  EXPECT_EQ(Eval("(socas 11 8)"), "(4 8 \"WALL\")");
  // No record has code 999, so the first match is group 11 at position 6.
  EXPECT_EQ(Eval("(socas 11 999)"), "(6 11 (4.0 5.0 6.0))");
  EXPECT_EQ(Eval("(socas 62)"), "nil");
  // soclw searches onward from where the last soclw stopped, and the socas calls above did not
  // move that place. The first call finds group 10 and the second finds no further 10.
  EXPECT_EQ(Eval("(soclw 10)"), "(1.0 2.0 3.0)");
  EXPECT_EQ(Eval("(soclw 10)"), "nil");
  // The failed search for a second 10 ran to the end of the list, so group 11 is not found either.
  EXPECT_EQ(Eval("(soclw 11)"), "nil");  // the search went to the end
  // getent without an argument starts the same entity's list over.
  EXPECT_EQ(Eval("(getent) (soclw 11)"), "(4.0 5.0 6.0)");
  EXPECT_EQ(Eval("(getent) (soclw0 11)"), "(4.0 5.0 0.0)");
  // Group -1 holds the entity name itself.
  EXPECT_EQ(Eval("(socas -1)"), Eval("e"));
  // A missing code, or a real or string given as the code, answers nil.
  for (const char* call : {"(socas)", "(socas 8.0)", "(socas \"8\")"}) EXPECT_EQ(Eval(call), "nil") << call;
}

TEST_F(EntityCursorTest, ZeroedZIsWrittenBackByModent) {
  Entity("e", {{0, H("LINE")}, {10, P{1, 2, 3}}, {11, P{4, 5, 6}}});
  EXPECT_EQ(Eval("(getent e) (soclw0 10)"), "(1.0 2.0 0.0)");
  EXPECT_EQ(Eval("(socas 10)"), "(1.0 2.0 0.0)");  // zeroed in the data list itself
  // modent writes the cursor's whole list back. The zeroed group 10 therefore reaches the entity
  // along with colour 1, while group 11 keeps its Z of 6.
  EXPECT_EQ(Eval("(modent 62 1)"), "T");
  EXPECT_EQ(Eval("(list (cdr (assoc 10 (entget e))) (cdr (assoc 11 (entget e))))"), "((1.0 2.0 0.0) (4.0 5.0 6.0))");
}

TEST_F(EntityCursorTest, WritesGroupsAndKeepsShowingOldTexts) {
  Entity("e", {{0, H("LINE")}, {8, H("A")}, {10, P{0, 0, 0}}, {11, P{1, 0, 0}}});
  // A two-element point is written with Z 0.0, and its integer coordinates become reals.
  EXPECT_EQ(Eval("(getent e) (modent 8 \"B\" 11 '(7 8))"), "T");
  EXPECT_EQ(Eval("(list (cdr (assoc 8 (entget e))) (cdr (assoc 11 (entget e))))"), "(\"B\" (7.0 8.0 0.0))");
  // After the write the cursor shows the new point but still the old layer text, until getent
  // loads the list again.
  EXPECT_EQ(Eval("(list (socas 8) (socas 11))"), "(\"A\" (7.0 8.0 0.0))");
  EXPECT_EQ(Eval("(getent) (socas 8)"), "\"B\"");
  // Colour and linetype go in after the layer group; thickness only to the host.
  EXPECT_EQ(Eval("(modent 62 3 6 \"DASHED\" 39 5)"), "T");
  // socas 8 62 finds group 8 first, so the colour record sits after the layer record. Group 39 is
  // absent from the cursor's list, although the entity gets a thickness of 5.0.
  EXPECT_EQ(Eval("(list (socas 62) (socas 6) (socas 39) (socas 8 62))"), "(3 \"DASHED\" nil (4 8 \"B\"))");
  EXPECT_EQ(Eval("(list (cdr (assoc 62 (entget e))) (cdr (assoc 39 (entget e))))"), "(3 5.0)");
  EXPECT_EQ(Eval("(modent 40 2.0)"), "T");  // no such group: nothing written, still handed over
  // With -1000 first, the write still goes through on an unlocked layer, and the colour becomes 4.
  EXPECT_EQ(Eval("(modent -1000 62 4)"), "T");
  EXPECT_EQ(Eval("(cdr (assoc 62 (entget e)))"), "4");
}

// A wrong value for a real or integer group leaves that group alone and the
// others are written; one for a text, name or point group refuses the write.
TEST_F(EntityCursorTest, ValuesOfTheWrongType) {
  // Each case gives a call, its answer, and the entity's groups afterwards.
  const struct {
    const char* call;
    const char* answer;
    const char* after;  // groups 62, 40 and 8 of the entity afterwards
  } cases[] = {
      {"(modent 62 4 40 \"x\")", "T", "(4 1.0 \"A\")"},
      {"(modent 40 \"x\" 62 5)", "T", "(5 1.0 \"A\")"},
      {"(modent 62 \"red\" 40 2)", "T", "(2 2.0 \"A\")"},
      {"(modent 62 100000 40 3.0)", "T", "(2 3.0 \"A\")"},  // beyond the 16-bit group
      {"(modent 62 3.7)", "T", "(3 1.0 \"A\")"},             // a real truncated
      {"(modlwt -900 5 \"x\")", "T", "(2 1.0 \"A\")"},        // record 5 is the colour
      {"(modent 8 5 62 6)", "nil", "(2 1.0 \"A\")"},
      {"(modent 62 6 8 e)", "nil", "(2 1.0 \"A\")"},
      {"(modent 10 \"x\" 62 6)", "nil", "(2 1.0 \"A\")"},
      {"(modent 11 2.0 62 6)", "nil", "(2 1.0 \"A\")"},
      {"(modlwt -900 6 \"x\")", "nil", "(2 1.0 \"A\")"},  // record 6 is the point
  };
  // The entity is made again for each case, starting with colour 2, group 40 at 1.0 and layer "A".
  for (const auto& c : cases) {
    // Records: -1, 0, 5, 8, 62, 10, 11, 40.
    Entity("e", {{0, H("LINE")}, {8, H("A")}, {62, 2}, {10, P{0, 0, 0}}, {11, P{1, 0, 0}}, {40, 1.0}});
    Eval("(getent e)");
    EXPECT_EQ(Eval(c.call), c.answer) << c.call;
    EXPECT_EQ(Eval("(mapcar '(lambda (g) (cdr (assoc g (entget e)))) '(62 40 8))"), c.after) << c.call;
  }
  // A refused value also leaves the cursor's own list alone, so the colour still reads 2.
  EXPECT_EQ(Eval("(getent e) (modent 62 \"red\") (socas 62)"), "2");
  // Once e is deleted, getent cannot load it and answers nil.
  EXPECT_EQ(Eval("(entdel e) (getent e)"), "nil");
  EXPECT_EQ(Eval("(modent 62 1)"), "nil");  // the failed load left no data list
}

TEST_F(EntityCursorTest, LockedLayerIsUnlockedOnlyWhenAsked) {
  Entity("e", {{0, H("LINE")}, {8, H("L")}, {10, P{0, 0, 0}}, {11, P{1, 0, 0}}});
  // Layer L is locked through the layer command before e is loaded.
  Eval("(command \".layer\" \"lo\" \"L\" \"\") (getent e)");
  auto locked = [this] { return Eval("(cdr (assoc 70 (tblsearch \"LAYER\" \"L\")))"); };
  // On a locked layer a plain modent answers nil, and the entity gets no colour group.
  EXPECT_EQ(Eval("(modent 62 1)"), "nil");
  EXPECT_EQ(Eval("(assoc 62 (entget e))"), "nil");
  EXPECT_EQ(locked(), "4");
  // With -1000 first the write succeeds. Group 70 of the layer still reads 4, locked, afterwards.
  EXPECT_EQ(Eval("(modent -1000 62 1)"), "T");
  EXPECT_EQ(Eval("(cdr (assoc 62 (entget e)))"), "1");
  EXPECT_EQ(locked(), "4");
}

TEST_F(EntityCursorTest, ModlwtCountsMatchesAndWritesByPosition) {
  Entity("p", {{0, H("LWPOLYLINE")}, {90, 3}, {70, 0}, {10, P{0, 0, 0}}, {40, 0.0}, {10, P{10, 0, 0}},
               {40, 0.0}, {10, P{10, 10, 0}}, {40, 0.0}});
  // A leading count N writes the Nth occurrence of each code. Here that is the third vertex point
  // and the third group 40, which show as the last 10 and the last 40 in the list.
  EXPECT_EQ(Eval("(getent p) (modlwt 3 10 '(20 20) 40 0.5)"), "T");
  EXPECT_EQ(Eval("(member '(40 . 0.5) (entget p))"), "((40 . 0.5))");
  EXPECT_EQ(Eval("(cdr (assoc 10 (reverse (entget p))))"), "(20.0 20.0 0.0)");
  Entity("tx", {{0, H("TEXT")}, {8, H("0")}, {10, P{0, 0, 0}}, {40, 1.0}, {1, H("old")}});
  // Records: -1, 0, 5, 8, 10, 40, 1.
  EXPECT_EQ(Eval("(getent tx) (modlwt -900 7 \"new\")"), "T");
  // -900 N addresses the Nth record, here record 7, group 1. The entity gets the new text while
  // socas still shows the old one.
  EXPECT_EQ(Eval("(list (cdr (assoc 1 (entget tx))) (socas 1))"), "(\"new\" \"old\")");
  // Record 6 is group 40, set to 2.5, and the group 1 pair after it is written too.
  EXPECT_EQ(Eval("(modlwt -900 6 2.5 1 \"newer\")"), "T");
  EXPECT_EQ(Eval("(list (cdr (assoc 40 (entget tx))) (cdr (assoc 1 (entget tx))))"), "(2.5 \"newer\")");
  // A string as the first argument answers nil.
  EXPECT_EQ(Eval("(modlwt \"x\" 62 1)"), "nil");
}

TEST_F(EntityCursorTest, ThirtyTwoBitGroupsKeepTheirWholeValue) {
  // Records: -1, 0, 5, 8, 90, 70, 420, 440, 10, 91, 10, 91.
  Entity("e", {{0, H("LWPOLYLINE")}, {8, H("0")}, {90, 2}, {70, 0}, {420, 16711680}, {440, 33554687},
               {10, P{0, 0, 0}}, {91, 70000}, {10, P{1, 0, 0}}, {91, -70000}});
  Eval("(getent e)");
  // The cases run in order on one cursor, so the entget case reads what the modent case before it
  // wrote. Positions 7 and 10 follow the record list above.
  struct Case {
    const char* call;
    const char* answer;
  } cases[] = {
      {"(socas 91)", "70000"},
      {"(socas 420)", "16711680"},
      {"(socas 440)", "33554687"},
      {"(socas 420 999)", "(7 420 16711680)"},
      {"(getent) (list (soclw 91) (soclw 91))", "(70000 -70000)"},
      {"(getent) (soclw0 420)", "16711680"},
      {"(getent) (soclw 91 999)", "(10 91 70000)"},
      {"(modent 91 123456 420 65280) (list (socas 91) (socas 420))", "(123456 65280)"},
      {"(list (cdr (assoc 91 (entget e))) (cdr (assoc 420 (entget e))))", "(123456 65280)"},
      {"(modlwt 1 440 -2000000000) (socas 440)", "-2000000000"},
  };
  for (const Case& c : cases) EXPECT_EQ(Eval(c.call), c.answer) << c.call;
}

// The UCS has its origin at (10 20 5), its X axis along world Y and its Y axis along world -X.
TEST_F(EntityCursorTest, UcsSwitchConvertsPointsAndAngles) {
  Entity("tx", {{0, H("TEXT")}, {10, P{10, 20, 5}}, {40, 1.0}, {50, 0.0}, {1, H("x")}});
  Entity("m", {{0, H("MTEXT")}, {10, P{0, 0, 0}}, {40, 1.0}, {50, 0.0}, {1, H("x")}});
  Eval("(host-set-ucs '(10.0 20.0 5.0) '(0.0 1.0 0.0) '(-1.0 0.0 0.0))");
  // ucson answers T when it turns conversion on and nil when conversion is already on.
  EXPECT_EQ(Eval("(list (ucson) (ucson))"), "(T nil)");
  // The text's world point (10 20 5) is the UCS origin. World angle 0 points along UCS -Y, so it
  // reads as 3π/2, 4.712389.
  EXPECT_EQ(Eval("(getent tx) (list (socas 10) (rtos (socas 50) 2 6))"), "((0.0 0.0 0.0) \"4.712389\")");
  // For the MTEXT, socas leaves the angle as stored, while soclw answers it converted.
  EXPECT_EQ(Eval("(getent m) (socas 50)"), "0.0");
  EXPECT_EQ(Eval("(rtos (soclw 50) 2 6)"), "\"4.712389\"");
  // UCS point (1 0 0) is the origin plus one unit of world Y, giving (10 21 5). UCS angle 0 is
  // world π/2, 1.570796.
  EXPECT_EQ(Eval("(getent tx) (modent 10 '(1 0 0) 50 0.0)"), "T");
  EXPECT_EQ(Eval("(cdr (assoc 10 (entget tx)))"), "(10.0 21.0 5.0)");
  EXPECT_EQ(Eval("(rtos (cdr (assoc 50 (entget tx))) 2 6)"), "\"1.570796\"");
  // After ucsoff, points read back in world coordinates.
  Eval("(ucsoff)");
  EXPECT_EQ(Eval("(getent tx) (socas 10)"), "(10.0 21.0 5.0)");
}

TEST_F(EntityCursorTest, LastEntitiesGatherPolylinesOnce) {
  Line("e", "0", {0, 0, 0}, {1, 0, 0});
  Eval("(entmake '((0 . \"POLYLINE\") (66 . 1) (70 . 0)))"
       "(entmake '((0 . \"VERTEX\") (10 0.0 0.0 0.0)))"
       "(entmake '((0 . \"VERTEX\") (10 5.0 0.0 0.0)))"
       "(entmake '((0 . \"SEQEND\")))");
  Line("after", "0", {0, 0, 0}, {2, 0, 0});
  // getlastss e gathers the entities made after e. The polyline, with its vertices and SEQEND,
  // counts once, so together with the later line the set holds 2.
  EXPECT_EQ(Eval("(setq s (getlastss e)) (sslength s)"), "2");
  EXPECT_EQ(Eval("(cdr (assoc 0 (entget (ssname s 0))))"), "\"POLYLINE\"");
  // The gathered set is also put into slot 6.
  EXPECT_EQ(Eval("(equal (namess 6) (ssname s 0))"), "T");
  // With nil first, the set holds all three top-level entities.
  EXPECT_EQ(Eval("(sslength (getlastss nil 2))"), "3");
  // Nothing follows the last entity, so the answer is nil, just as with no arguments.
  EXPECT_EQ(Eval("(getlastss after)"), "nil");
  EXPECT_EQ(Eval("(getlastss)"), "nil");
  EXPECT_EQ(Eval("(getlastss e 12)"), "nil");
}

}  // namespace
