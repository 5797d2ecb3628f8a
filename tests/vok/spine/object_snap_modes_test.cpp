/*
 * Checks ChangeOsmode, which computes each change from the OSMODE value remembered in SavedOsmode,
 * where -1 means nothing is remembered. Also checks that the preselection state belongs to one
 * drawing. Each step checks the answer, the OSMODE written and the value remembered afterwards.
 */
#include <gtest/gtest.h>

#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/views/sysvars.h"
#include "tests/support/vok_host.h"
#include "vok/spine/object_snap_modes.h"
#include "vok/spine/preselection.h"

namespace {

class SnapModes : public HostTest {
 protected:
  void SetUp() override {
    HostTest::SetUp();
    // Resetting to -1 keeps a mode remembered by an earlier test from leaking in.
    SavedOsmode = -1;
  }

  static void SetOsmode(int16_t mode) {
    ResBuf value;
    value.type = RTSHORT;
    value.value.integer = mode;
    acedSetVar(HostFromUtf8("OSMODE"), &value);
  }

  static int16_t Osmode() {
    ResBuf value;
    acedGetVar(HostFromUtf8("OSMODE"), &value);
    return value.value.integer;
  }
};

// One change of a sequence: the call, what it answers and the state after it.
struct Step {
  int16_t mode, clearBits;
  int16_t answer, osmode, saved;
};

struct Sequence {
  const char* name;
  int16_t osmode;
  std::vector<Step> steps;
};

TEST_F(SnapModes, ChangesAreComputedFromTheRememberedModes) {
  // Bit 0x4000 marks suspended modes. In the first sequence, mode 33 on 7 writes 39 and remembers
  // 7. Mode 1 is then added to the remembered 7, giving 7. -1 restores 7 and forgets it, and a
  // second -1 has nothing to restore and answers -1.
  const Sequence sequences[] = {
      {"add, add again, restore, restore",
       7,
       {{33, 0, 39, 39, 7}, {1, 0, 7, 7, 7}, {-1, 0, 7, 7, -1}, {-1, 0, -1, 7, -1}}},
      {"clear bits come off the remembered modes", 39, {{0, 32, 7, 7, 39}, {0, 0, 39, 39, 39}}},
      {"no change writes nothing but remembers", 7, {{1, 0, -1, 7, 7}}},
      {"suspended modes are replaced by a non-zero mode", 0x4000 | 7, {{33, 0, 33, 33, 0x4000 | 7}}},
      {"suspended modes and mode 0 keep the bits", 0x4000 | 7, {{0, 0, -1, 0x4000 | 7, 0x4000 | 7}}},
      {"-2 lifts the suspension of the current modes",
       0x4000 | 5,
       {{-2, 0, 5, 5, 0x4000 | 5}, {-2, 0, -1, 5, 0x4000 | 5}, {-1, 0, 0x4000 | 5, 0x4000 | 5, -1}}},
      {"-3 suspends and remembers", 35, {{-3, 0, 0x4000 | 35, 0x4000 | 35, 35}, {-1, 0, 35, 35, -1}}},
      {"-3 on suspended modes writes nothing", 0x4000 | 1, {{-3, 0, -1, 0x4000 | 1, 0x4000 | 1}}},
      {"-3 after a change suspends the changed modes", 1, {{32, 0, 33, 33, 1}, {-3, 0, 0x4000 | 33, 0x4000 | 33, 1}}},
  };
  for (const Sequence& sequence : sequences) {
    SCOPED_TRACE(sequence.name);
    // Each sequence starts with nothing remembered.
    SavedOsmode = -1;
    SetOsmode(sequence.osmode);
    int index = 0;
    for (const Step& step : sequence.steps) {
      SCOPED_TRACE(index++);
      EXPECT_EQ(ChangeOsmode(step.mode, step.clearBits), step.answer);
      EXPECT_EQ(Osmode(), step.osmode);
      EXPECT_EQ(SavedOsmode, step.saved);
    }
  }
}

// Preselection set in the first drawing is not seen in a newly opened one, and it returns when the
// first drawing is active again. Forgetting it for the second drawing leaves the first drawing's
// state untouched.
TEST_F(SnapModes, PreselectionBelongsToTheDrawingWhereItWasSet) {
  EXPECT_EQ(PreselectionState(), Preselection::None);
  Document* first = curDoc();
  SetPreselectionState(Preselection::SingleWithPickPoint);
  EXPECT_EQ(PreselectionState(), Preselection::SingleWithPickPoint);
  Document* second = HostOpenDocument();
  EXPECT_EQ(PreselectionState(), Preselection::None);
  HostActivateDocument(first);
  EXPECT_EQ(PreselectionState(), Preselection::SingleWithPickPoint);
  ForgetPreselection(second);
  EXPECT_EQ(PreselectionState(), Preselection::SingleWithPickPoint);
  ForgetPreselection(first);
  EXPECT_EQ(PreselectionState(), Preselection::None);
}

}  // namespace
