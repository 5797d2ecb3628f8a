#pragma once

#include <string>

#include "tests/support/vok_host.h"

// The main module loaded, with a set of two lines in ss and helpers that read
// what a drag leaves behind.
class DragTest : public VokHostTest {
 protected:
  void SetUp() override {
    VokHostTest::SetUp();
    MakeSet();
  }

  void MakeSet() {
    Eval("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 10.0 0.0 0.0)))"
         "(entmake '((0 . \"LINE\") (10 0.0 5.0 0.0) (11 10.0 5.0 0.0)))"
         "(setq ss (ssget \"X\") pi 3.141592653589793)");
  }

  // Queues events, written as host-input's items unquoted; false when refused.
  bool Input(const std::string& events) { return Eval("(apply 'host-input '(" + events + "))") == "T"; }

  // The translation of each shown matrix: ((x y) ...).
  std::string Moves() {
    return Eval("(mapcar '(lambda (m) (list (nth 3 (car m)) (nth 3 (cadr m)))) (host-recorded \"drag\"))");
  }

  std::string Overlay() { return Eval("(host-recorded \"overlay\")"); }
};
