#pragma once

#include <array>
#include <fstream>
#include <initializer_list>
#include <string>

#include "platform/host/database/entities.h"
#include "platform/host/documents/editor.h"
#include "platform/host/lisp_bridge/lisp_bridge.h"
#include "platform/host/views/sysvars.h"
#include "tests/support/vok_host.h"

// The main module in a view of one drawing unit per pixel (VIEWSIZE 600 on a
// view 600 pixels high): PICKBOX 3 and APERTURE 10 are squares of half size 3
// and 10. (Members ss) lists a set's members in LISP.
class PickingFixture : public VokHostTest {
 protected:
  using P = std::array<double, 3>;

  void SetUp() override {
    VokHostTest::SetUp();
    SetUpDrawing();
  }
  // The view and Members in the current drawing; a drawing opened later needs them again.
  void SetUpDrawing() {
    Eval("(setvar \"VIEWSIZE\" 600.0)"
         "(defun Members (ss / i l)"
         "  (if ss (progn (setq i (sslength ss)) (while (> i 0) (setq i (1- i) l (cons (ssname ss i) l)))))"
         "  l)");
  }
  void TearDown() override {
    if (watcher_.name.size()) RemoveEditorReactor(&watcher_);
    VokHostTest::TearDown();
  }

  static HostString H(const char* utf8) { return HostFromUtf8(utf8); }

  // Makes the entity and sets the LISP symbol to its name.
  void Entity(const char* symbol, std::initializer_list<RbItem> groups) {
    ResBuf* list = acutBuildList(groups);
    ASSERT_EQ(acdbEntMake(list), RTNORM) << symbol;
    acutRelRb(list);
    Eval(std::string("(setq ") + symbol + " (entlast))");
  }
  void Line(const char* symbol, const char* layer, P from, P to) {
    Entity(symbol, {{0, H("LINE")}, {8, H(layer)}, {10, from}, {11, to}});
  }

  // Records every value the variable takes from now on.
  void WatchVariable(const char* name) {
    watcher_.name = name;
    AddEditorReactor(&watcher_);
  }
  // The values taken since the last call, separated by spaces.
  std::string Watched() {
    std::string seen = watcher_.seen;
    watcher_.seen.clear();
    return seen;
  }

  // Opens a drawing with the block SQ (a diagonal from its base point (1,1) to
  // (2,2)) inserted at (100,0), twice as large and turned by 90 degrees.
  void OpenBlockDrawing() {
    const std::string path = folder_ + "/blocks.dxf";
    std::ofstream(path) << "0\nSECTION\n2\nBLOCKS\n0\nBLOCK\n8\n0\n2\nSQ\n70\n0\n10\n1\n20\n1\n30\n0\n"
                           "0\nLINE\n8\n0\n10\n1\n20\n1\n30\n0\n11\n2\n21\n2\n31\n0\n0\nENDBLK\n8\n0\n0\nENDSEC\n"
                           "0\nSECTION\n2\nENTITIES\n0\nINSERT\n8\n0\n2\nSQ\n10\n100\n20\n0\n30\n0\n"
                           "41\n2\n42\n2\n50\n90\n0\nENDSEC\n0\nEOF\n";
    ASSERT_EQ(Eval("(host-open-drawing \"" + path + "\")"), "T");
  }

 private:
  struct Watcher : EditorReactor {
    std::string name, seen;
    void sysVarChanged(HostStringView changed, bool) override {
      if (HostToUtf8(changed) != name) return;
      ResBuf value;
      acedGetVar(changed, &value);
      seen += (seen.empty() ? "" : " ") + std::to_string(value.value.integer);
    }
  };
  Watcher watcher_;
};

// The snap and point-input functions with the snap helpers on.
class SnapTest : public PickingFixture {
 protected:
  void SetUp() override {
    PickingFixture::SetUp();
    Eval("(allonf 9 T)");
  }
};
