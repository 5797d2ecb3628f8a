// The drivers against the host's automation model.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/host/automation/automation_controls.h"
#include "platform/win/codepage.h"
#include "toolbar/acad_drivers.h"

namespace {

// Each test starts and ends on a freshly reset automation model, so faults and toolbars that one
// test sets never reach the next.
class AcadDrivers : public ::testing::Test {
 protected:
  void SetUp() override { ResetAutomationModel(); }
  void TearDown() override { ResetAutomationModel(); }

  // Builds a fresh driver chain on every call, so it sees any fault set since the last call; the
  // group lookup ignores case, as "acad" finding "ACAD" in the first test shows.
  static CAcadToolbarsDriver AcadToolbars() {
    CAcadApplicationDriver application;
    return application.GetMenuGroups().FindByName(u"Acad").GetToolbars();
  }

  // The list is static so the returned pointer stays valid after the call; the next call refills
  // it, so a pointer from an earlier call must not be used after another View.
  static const HostToolbarView* View(const std::string& name) {
    static std::vector<HostToolbarView> views;
    views = HostToolbars();
    for (const auto& view : views)
      if (view.name == name) return &view;
    return nullptr;
  }
};

std::string Utf8(const std::u16string& text) { return win::Utf16ToUtf8(text); }

}  // namespace

TEST_F(AcadDrivers, WalkToAToolbarAndShapeIt) {
  CAcadApplicationDriver application;
  ASSERT_TRUE(application.IsValid());
  CAcadMenuGroupsDriver groups = application.GetMenuGroups();
  EXPECT_EQ(groups.GetCount(), 2);
  CAcadMenuGroupDriver acad = groups.FindByName(u"acad");
  ASSERT_TRUE(acad.IsValid());
  EXPECT_EQ(Utf8(acad.GetName()), "ACAD");
  CAcadToolbarsDriver toolbars = acad.GetToolbars();
  EXPECT_EQ(Utf8(toolbars.FindByName(u"DRAW").GetName()), "Draw");

  CAcadToolbarDriver mine = toolbars.Add(u"Mine");
  ASSERT_TRUE(mine.IsValid());
  // Index GetCount() + 1 places the button after the last item, which on this empty toolbar is
  // index 1; the macro text reaches the host unchanged, as the view check below confirms.
  CAcadToolbarItemDriver first = mine.AddItem(mine.GetCount() + 1, u"One", u"help one", u"\x3\x3one ");
  ASSERT_TRUE(first.IsValid());
  first.SetBitmaps(u"/p/small.bmp", u"/p/large.bmp");
  // AddItem with only an index adds a separator; index 0 puts it before "One", which moves to
  // second place in the host's list.
  ASSERT_TRUE(mine.AddItem(0).IsValid());  // before the first item
  mine.Dock(2);
  EXPECT_EQ(mine.GetDockStatus(), 2);
  // Floating turns dock status 2 into 4 and sets left, top and row count together.
  mine.Float(300, 200, 2);
  EXPECT_TRUE(mine.SetVisible(true));
  EXPECT_EQ(mine.GetDockStatus(), 4);
  EXPECT_EQ(mine.GetLeft(), 300);
  EXPECT_EQ(mine.GetTop(), 200);
  EXPECT_EQ(mine.GetFloatingRows(), 2);
  EXPECT_TRUE(mine.SetLeft(5));
  EXPECT_TRUE(mine.SetTop(6));
  EXPECT_FALSE(mine.SetFloatingRows(0));  // the host wants at least one row

  // View reads the host's own record rather than the driver, so it confirms the writes reached the
  // host.
  const HostToolbarView* view = View("Mine");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->group, "ACAD");
  EXPECT_TRUE(view->visible);
  EXPECT_EQ(view->left, 5);
  EXPECT_EQ(view->top, 6);
  ASSERT_EQ(view->items.size(), 2u);
  EXPECT_TRUE(view->items[0].separator);
  EXPECT_EQ(view->items[1].name, "One");
  EXPECT_EQ(view->items[1].help, "help one");
  EXPECT_EQ(view->items[1].macro, "\x3\x3one ");
  EXPECT_EQ(view->items[1].smallBitmap, "/p/small.bmp");
  EXPECT_EQ(view->items[1].largeBitmap, "/p/large.bmp");

  CAcadToolbarDriver copy = mine;  // drivers are values sharing the object
  // Deleting through the copy invalidates the original too: a lookup by name fails, and reads give
  // their failure default, which is -1 for Left.
  copy.Delete();
  EXPECT_EQ(View("Mine"), nullptr);
  EXPECT_FALSE(toolbars.FindByName(u"Mine").IsValid());
  EXPECT_EQ(mine.GetLeft(), -1);
}

TEST_F(AcadDrivers, ApplicationWhoseTypeInformationIsACoclass) {
  // With the application's type information of coclass kind, the walk still reaches the toolbars.
  HostSetApplicationCoclass(true);
  EXPECT_TRUE(AcadToolbars().FindByName(u"Standard").IsValid());
}

TEST_F(AcadDrivers, NoApplication) {
  // Without an application every driver down the chain is invalid, and counts read 0.
  HostSetApplicationAvailable(false);
  CAcadApplicationDriver application;
  EXPECT_FALSE(application.IsValid());
  EXPECT_FALSE(application.GetMenuGroups().IsValid());
  EXPECT_EQ(application.GetMenuGroups().GetCount(), 0);
}

// Each case runs once on a healthy model, where it must not give its failure value, and once with
// one fault on one member, where it must; the failure values are 0 for counts, 4 for DockStatus,
// -1 for positions and "invalid" for lookups, additions and writes.
TEST_F(AcadDrivers, EveryMemberThatFailsGivesItsDefault) {
  struct Case {
    const char* object;
    const char* member;
    bool answersValue;  // a wrong-typed answer matters only for a value read
    std::function<std::string()> operation;
    std::string whenFailing;
  };
  auto toolbar = [] { return AcadToolbars().FindByName(u"Standard"); };
  // number and flag turn every operation's result into a string, so one field can hold each case's
  // expected failure value.
  auto number = [](auto call) { return [call] { return std::to_string(call()); }; };
  auto flag = [](auto call) { return [call] { return std::string(call() ? "valid" : "invalid"); }; };
  const Case cases[] = {
      {"Application", "GetTypeInfo", false, flag([] { return CAcadApplicationDriver().IsValid(); }), "invalid"},
      {"Application", "MenuGroups", true, flag([] { return CAcadApplicationDriver().GetMenuGroups().IsValid(); }), "invalid"},
      {"MenuGroups", "Count", true, number([] { return CAcadApplicationDriver().GetMenuGroups().GetCount(); }), "0"},
      {"MenuGroups", "Item", true, flag([] { return AcadToolbars().IsValid(); }), "invalid"},
      {"MenuGroup", "Name", true, flag([] { return AcadToolbars().IsValid(); }), "invalid"},
      {"MenuGroup", "Toolbars", true, flag([] { return AcadToolbars().IsValid(); }), "invalid"},
      {"Toolbars", "Count", true, number([] { return AcadToolbars().GetCount(); }), "0"},
      {"Toolbars", "Item", true, flag([&] { return toolbar().IsValid(); }), "invalid"},
      {"Toolbars", "Add", true, flag([] { return AcadToolbars().Add(u"New").IsValid(); }), "invalid"},
      {"Toolbar", "GetTypeInfo", false, flag([&] { return toolbar().IsValid(); }), "invalid"},
      {"Toolbar", "Name", true, flag([&] { return toolbar().IsValid(); }), "invalid"},
      {"Toolbar", "Count", true, number([&] { return toolbar().GetCount(); }), "0"},
      {"Toolbar", "DockStatus", true, number([&] { return toolbar().GetDockStatus(); }), "4"},
      {"Toolbar", "Left", true, number([&] { return toolbar().GetLeft(); }), "-1"},
      {"Toolbar", "Top", true, number([&] { return toolbar().GetTop(); }), "-1"},
      {"Toolbar", "FloatingRows", true, number([&] { return toolbar().GetFloatingRows(); }), "-1"},
      {"Toolbar", "Left", false, flag([&] { return toolbar().SetLeft(3); }), "invalid"},
      {"Toolbar", "Top", false, flag([&] { return toolbar().SetTop(3); }), "invalid"},
      {"Toolbar", "FloatingRows", false, flag([&] { return toolbar().SetFloatingRows(3); }), "invalid"},
      {"Toolbar", "Visible", false, flag([&] { return toolbar().SetVisible(true); }), "invalid"},
      {"Toolbar", "AddToolbarButton", true,
       flag([&] { return toolbar().AddItem(9, u"B", u"", u"", false).IsValid(); }), "invalid"},
      {"Toolbar", "AddSeparator", true, flag([&] { return toolbar().AddItem(9).IsValid(); }), "invalid"},
      {"ToolbarItem", "GetTypeInfo", false, flag([&] { return toolbar().AddItem(9).IsValid(); }), "invalid"},
  };
  for (const Case& c : cases) {
    for (AutomationFault fault : {AutomationFault::Fail, AutomationFault::Raise, AutomationFault::SFalse,
                                  AutomationFault::WrongType}) {
      // WrongType is only tried on members whose answer is read as a value, as answersValue marks.
      if (fault == AutomationFault::WrongType && !c.answersValue) continue;
      // Type information requests are only tried with the plain Fail fault.
      if (std::string(c.member) == "GetTypeInfo" && fault != AutomationFault::Fail) continue;
      SCOPED_TRACE(std::string(c.object) + "." + c.member + " fault " + std::to_string(static_cast<int>(fault)));
      // Resetting before each pass leaves exactly one fault active and undoes any toolbar an
      // earlier Add made.
      ResetAutomationModel();
      // The healthy run must differ from the failure value, or the faulted check would prove
      // nothing.
      EXPECT_NE(c.operation(), c.whenFailing);
      HostSetAutomationFault(c.object, c.member, fault);
      EXPECT_EQ(c.operation(), c.whenFailing);
    }
  }
}

// The drivers absorb every fault here: no call throws, and each failing step leaves the host's
// toolbar as it was.
TEST_F(AcadDrivers, FailingStepsLeaveTheToolbarAsItWas) {
  HostSetAutomationFault("Toolbar", "Dock", AutomationFault::Raise);
  HostSetAutomationFault("Toolbar", "Float", AutomationFault::Fail);
  HostSetAutomationFault("ToolbarItem", "SetBitmaps", AutomationFault::Fail);
  HostSetAutomationFault("Toolbar", "Delete", AutomationFault::Fail);
  CAcadToolbarDriver standard = AcadToolbars().FindByName(u"Standard");
  standard.Dock(3);
  standard.Float(1, 2, 3);
  // The button is still added; only its bitmaps are lost, so the last item is "B" with an empty
  // small bitmap.
  standard.AddItem(9, u"B", u"", u"").SetBitmaps(u"s", u"l");
  standard.Delete();
  const HostToolbarView* view = View("Standard");
  ASSERT_NE(view, nullptr);
  // Standard keeps dock status 0 and left 0 because both Dock and Float failed, and it still
  // exists because Delete failed.
  EXPECT_EQ(view->dockStatus, 0);
  EXPECT_EQ(view->left, 0);
  EXPECT_EQ(view->items.back().name, "B");
  EXPECT_EQ(view->items.back().smallBitmap, "");
}
