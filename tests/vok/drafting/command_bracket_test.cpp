// begin, end and setosm through the host's invoke path, read back from the
// drawing's layers and the host's variables.
#include <gtest/gtest.h>

#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "tests/support/vok_host.h"

namespace {

class CommandBracket : public VokHostTest {
 protected:
  std::string Vars(const std::string& names) { return Eval("(mapcar 'getvar '(" + names + "))"); }
  std::string Layer(const char* name, int code) {
    return Eval("(cdr (assoc " + std::to_string(code) + " (tblsearch \"LAYER\" \"" + name + "\")))");
  }
};

const char* const kBracketVars = "\"ATTDIA\" \"ATTREQ\" \"UCSFOLLOW\" \"OSNAPCOORD\" \"UNDOCTL\" \"BLIPMODE\" \"CLAYER\"";

TEST_F(CommandBracket, FirstBeginSavesWhatEndRestoresOnce) {
  Eval("(setvar \"ATTDIA\" 1) (setvar \"ATTREQ\" 0) (setvar \"UCSFOLLOW\" 1) (setvar \"INSUNITS\" 6)");
  Eval("(command \".layer\" \"m\" \"OLD\" \"\")");
  Eval("(begin)");
  EXPECT_EQ(Vars(kBracketVars), "(0 1 0 1 9 0 \"OLD\")");  // undo auto off, group open; no blips
  EXPECT_EQ(Eval("(getvar \"INSUNITS\")"), HOST_GEN == 15 ? "6" : "0");
  Eval("(command \".layer\" \"m\" \"OTHER\" \"\" \".undo\" \"e\") (setvar \"ATTDIA\" 1) (begin \"NEW\")");
  EXPECT_EQ(Eval("(list (getvar \"CLAYER\") (getvar \"UNDOCTL\") (getvar \"ATTDIA\"))"), "(\"NEW\" 1 1)");
  Eval("(end)");
  EXPECT_EQ(Vars(kBracketVars), "(1 0 1 2 5 1 \"OLD\")");
  EXPECT_EQ(Eval("(getvar \"INSUNITS\")"), "6");
  EXPECT_EQ(Eval("(getvar \"CMDACTIVE\")"), "0");
  // Closed: a second end changes nothing.
  Eval("(setvar \"ATTDIA\" 0) (command \".layer\" \"s\" \"NEW\" \"\") (end)");
  EXPECT_EQ(Eval("(list (getvar \"ATTDIA\") (getvar \"CLAYER\"))"), "(0 \"NEW\")");
}

TEST_F(CommandBracket, EndKeepsTheBracketWith123AndBlipsFollowTBlip) {
  Eval("(setvar \"ATTDIA\" 1) (begin) (end 123)");
  EXPECT_EQ(Eval("(list (getvar \"ATTDIA\") (getvar \"UNDOCTL\"))"), "(0 9)");
  Eval("(setq T_BLIP T) (end)");
  EXPECT_EQ(Eval("(list (getvar \"ATTDIA\") (getvar \"UNDOCTL\") (getvar \"BLIPMODE\"))"), "(1 5 0)");
}

TEST_F(CommandBracket, EndWithUndoOffTurnsItOnAndStillRestoresTheLayer) {
  Eval("(begin \"X\") (command \".undo\" \"c\" \"none\") (end)");
  EXPECT_EQ(Eval("(list (getvar \"UNDOCTL\") (getvar \"CLAYER\") (getvar \"CMDACTIVE\"))"), "(5 \"0\" 0)");
}

TEST_F(CommandBracket, FlagsAndTheKeepMarkTakeRealsTruncated) {
  Eval("(setvar \"ATTDIA\" 1) (begin) (end 123.7)");
  EXPECT_EQ(Eval("(getvar \"ATTDIA\")"), "0");  // 123.7 is the keep mark: the bracket stays open
  Eval("(end)");
  EXPECT_EQ(Eval("(getvar \"ATTDIA\")"), "1");
  // The flags 1.0 and 2.0, and -1.9 and -2.5 for a new layer, are 1, 2, -1 and -2.
  const struct {
    const char* call;
    const char* sent;
  } cases[] = {
      {"(begin \"RY\" 1.0 \"DASHED\" 2.0 0.3)", "\"l\" \"DASHED\" \"\" \"lw\" \"0.3\" \"\" \"\")"},
      {"(begin \"RZ\" -1.9 \"CENTER\" -2.5 0.5)", "\"l\" \"CENTER\" \"\" \"lw\" \"0.5\" \"\" \"\")"},
  };
  for (const auto& c : cases) {
    Eval(std::string("(host-recorded \"commands\") ") + c.call);
    const std::string sent = Eval("(host-recorded \"commands\")");
    EXPECT_NE(sent.find(c.sent), std::string::npos) << c.call << ": " << sent;
    Eval("(repeat 5 (if (/= 0 (getvar \"CMDACTIVE\")) (command \"\"))) (end)");
  }
}

TEST_F(CommandBracket, LayerColourLinetypeAndLineweight) {
  Eval("(command \".layer\" \"m\" \"E\" \"c\" 5 \"\" \"s\" \"0\" \"\")");
  struct Case {
    const char* call;
    const char* layer;
    int code;
    const char* expected;
    int active = 0;  // CMDACTIVE after the call
  } cases[] = {
      {"(begin \"E\" \"-3\")", "E", 62, "5"},  // a negative colour is for a new layer only
      {"(begin \"N\" \"-3\")", "N", 62, "3"},
      {"(begin \"E\" \"3\")", "E", 62, "3"},
      {"(begin \"E\" \"RGB:255,128,0\")", "E", 420, "16744448"},
      {"(begin \"/轴线\")", "AXIS", 62, "5"},  // the code's colour, for a new layer
      {"(begin \"E\")", "E", 62, "3"},
      {"(begin \"E\" nil 1 \"DASHED\")", "E", 6, "\"CONTINUOUS\"", 1},  // not loaded: the host asks again
      {"(begin \"E\" 2 0)", "E", 370, "-3"},
      {"(begin \"E\" 2 0.3)", "E", 370, "30"},
      {"(begin \"E\" -2 0)", "E", 370, "30"},  // for a new layer only
      {"(begin \"N2\" -2 0.5)", "N2", 370, "50"},
      {"(begin \"N3\" \"4\" nil 1 7 2)", "N3", 62, "4"},  // a flag without its value sets nothing
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    Eval(c.call);
    EXPECT_EQ(Layer(c.layer, c.code), c.expected);
    EXPECT_EQ(Eval("(getvar \"CLAYER\")"), std::string("\"") + c.layer + "\"");
    EXPECT_EQ(Eval("(getvar \"CMDACTIVE\")"), std::to_string(c.active));
    Eval("(repeat 5 (if (/= 0 (getvar \"CMDACTIVE\")) (command \"\"))) (end)");
    EXPECT_EQ(Eval("(list (getvar \"CLAYER\") (getvar \"CMDACTIVE\"))"), "(\"0\" 0)");
  }
  EXPECT_EQ(Layer("N3", 370), "nil");
}

TEST_F(CommandBracket, TemplateThatNamesNoSingleLayerSendsNoLayerCommand) {
  Eval("(setvar \"ATTDIA\" 1)");
  for (const char* layerTemplate : {"\"A*\"", "\"A,B\"", "\"A?\"", "\"\""}) {
    Eval(std::string("(begin ") + layerTemplate + ")");
    EXPECT_EQ(Eval("(list (getvar \"CLAYER\") (getvar \"CMDACTIVE\") (getvar \"ATTDIA\"))"), "(\"0\" 0 0)");
  }
  EXPECT_EQ(Eval("(tblnext \"LAYER\" T)"), Eval("(tblsearch \"LAYER\" \"0\")"));
  EXPECT_EQ(Eval("(tblnext \"LAYER\")"), "nil");
  Eval("(end)");
  EXPECT_EQ(Eval("(getvar \"ATTDIA\")"), "1");
}

TEST_F(CommandBracket, LockedLayerIsLockedAgainAtEnd) {
  Eval("(command \".layer\" \"m\" \"L\" \"m\" \"U\" \"lo\" \"L\" \"s\" \"0\" \"\")");
  Eval("(begin \"L\")");
  EXPECT_EQ(Layer("L", 70), "0");
  Eval("(end)");
  EXPECT_EQ(Layer("L", 70), "4");
  // A later begin with an unlocked layer clears the note.
  Eval("(begin \"L\") (begin \"U\") (end)");
  EXPECT_EQ(Layer("L", 70), "0");
}

// The relock belongs to the drawing whose begin noted it, not to the one that
// opened the bracket.
TEST_F(CommandBracket, ARelockNotedInASecondDrawingIsLockedThere) {
  Eval("(begin \"A\")");
  Document* first = curDoc();
  HostOpenDocument();
  Document* second = curDoc();
  Eval("(command \".layer\" \"m\" \"L\" \"lo\" \"L\" \"s\" \"0\" \"\") (begin \"L\")");
  EXPECT_EQ(Layer("L", 70), "0");
  Eval("(end)");
  EXPECT_EQ(Layer("L", 70), "4");
  EXPECT_EQ(Eval("(getvar \"CLAYER\")"), "\"L\"");  // the saved layer is the first drawing's
  HostActivateDocument(first);
  EXPECT_EQ(Eval("(getvar \"CLAYER\")"), "\"A\"");
  // Noted in the second drawing, closed in the first: nothing is locked there.
  Eval("(command \".layer\" \"m\" \"L\" \"s\" \"0\" \"\") (begin \"A\")");
  HostActivateDocument(second);
  Eval("(begin \"L\")");
  HostActivateDocument(first);
  Eval("(end)");
  EXPECT_EQ(Layer("L", 70), "0");
}

// One bracket for the module: the next end in any drawing closes it and gives back
// the values the host keeps across drawings; the saved layer and the undo group
// stay with the drawing that opened it.
TEST_F(CommandBracket, EndInAnotherDrawingClosesTheBracket) {
  Eval("(setvar \"ATTREQ\" 0) (setvar \"ATTDIA\" 1) (begin \"A\")");
  Document* first = curDoc();
  HostOpenDocument();
  Eval("(command \".layer\" \"m\" \"B\" \"\")");
  Eval("(end)");
  EXPECT_EQ(Vars("\"ATTDIA\" \"ATTREQ\" \"OSNAPCOORD\" \"CLAYER\" \"UNDOCTL\""), "(1 0 2 \"B\" 5)");
  HostActivateDocument(first);
  EXPECT_EQ(Eval("(getvar \"CLAYER\")"), "\"A\"");
  Eval("(setvar \"ATTDIA\" 0) (end)");  // closed: nothing more is given back
  EXPECT_EQ(Vars("\"ATTDIA\" \"CLAYER\""), "(0 \"A\")");
}

TEST_F(CommandBracket, ClosingTheOpeningDrawingKeepsTheUsersValues) {
  Eval("(setvar \"ATTREQ\" 0) (setvar \"ATTDIA\" 1) (begin \"A\")");
  Document* first = curDoc();
  HostOpenDocument();
  Document* second = curDoc();
  HostCloseDocument(first);
  HostActivateDocument(second);
  Eval("(end)");
  EXPECT_EQ(Vars("\"ATTDIA\" \"ATTREQ\" \"OSNAPCOORD\" \"CLAYER\" \"UNDOCTL\" \"CMDACTIVE\""),
            "(1 0 2 \"0\" 5 0)");
}

TEST_F(CommandBracket, TwoDrawingsShareOneBracket) {
  Eval("(begin \"A\")");
  Document* first = curDoc();
  HostOpenDocument();
  Document* second = curDoc();
  Eval("(begin \"B\")");  // already open: only the layer
  EXPECT_EQ(Vars("\"OSNAPCOORD\" \"CLAYER\""), "(1 \"B\")");
  HostActivateDocument(first);
  Eval("(end)");
  EXPECT_EQ(Vars("\"OSNAPCOORD\" \"CLAYER\""), "(2 \"0\")");
  HostActivateDocument(second);
  Eval("(end)");  // closed already: the user's 2 stays
  EXPECT_EQ(Eval("(getvar \"OSNAPCOORD\")"), "2");
}

TEST_F(CommandBracket, SetosmChangesFromTheRememberedModes) {
  struct Case {
    const char* call;
    const char* answer;
    const char* osmode;
  } cases[] = {
      {"(setosm 33)", "39", "39"},  {"(setosm 1)", "7", "7"},           {"(setosm)", "7", "7"},
      {"(setosm)", "T", "7"},       {"(setosm 16417)", "39", "39"},     {"(setosm 4 32)", "7", "7"},
      {"(setosm nil)", "16391", "16391"}, {"(setosm T)", "7", "7"},    {"(setosm \"x\")", "nil", "7"},
      {"(setosm -1)", "7", "7"},    {"(setosm 16384)", "16391", "16391"}, {"(setosm -1)", "7", "7"},
      // Mode and clear bits take reals, truncated toward zero.
      {"(setosm 16417.0)", "39", "39"}, {"(setosm 4 32.9)", "7", "7"},   {"(setosm -1.5)", "7", "7"},
  };
  Eval("(allonf 128 T) (setvar \"OSMODE\" 7)");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.call);
    EXPECT_EQ(Eval(c.call), c.answer);
    EXPECT_EQ(Eval("(getvar \"OSMODE\")"), c.osmode);
  }
  // With the snap helpers off only the clear bits act.
  Eval("(allonf 128 nil)");
  EXPECT_EQ(Eval("(setosm 33)"), "T");
  EXPECT_EQ(Eval("(setosm 33 2)"), "5");
  EXPECT_EQ(Eval("(setosm 16417)"), "39");  // 33 whatever the switch says
  // end gives the remembered modes back.
  Eval("(begin) (end)");
  EXPECT_EQ(Eval("(list (getvar \"OSMODE\") (setosm))"), "(7 T)");
}

}  // namespace
