#pragma once

#include <array>
#include <initializer_list>

#include "platform/host/database/entities.h"
#include "platform/host/database/selection.h"
#include "platform/host/host_control.h"
#include "platform/host/lisp_bridge/lisp_bridge.h"
#include "tests/support/vok_host.h"

// Entities and selection sets made from C++ and handed to LISP as symbols, so the
// tests of the cursor functions depend on nothing but the calls under test.
class CursorTest : public VokHostTest {
 protected:
  using P = std::array<double, 3>;

  static HostString H(const char* utf8) { return HostFromUtf8(utf8); }

  // Makes the entity and sets the LISP symbol to its name.
  AdsName Entity(const char* symbol, std::initializer_list<RbItem> groups) {
    ResBuf* list = acutBuildList(groups);
    int status = acdbEntMake(list);
    acutRelRb(list);
    AdsName name;
    EXPECT_EQ(status, RTNORM) << symbol;
    if (status != RTNORM || acdbEntLast(name) != RTNORM) return AdsName{};
    PutName(symbol, name, RTENAME);
    return name;
  }

  // A set of the given entities, held by the LISP symbol.
  void Set(const char* symbol, std::initializer_list<AdsName> members) {
    AdsName set;
    acedSSAdd(nullptr, nullptr, set);
    for (const AdsName& m : members) {
      AdsName same;
      acedSSAdd(&m, &set, same);
    }
    HostSSHeldByLisp(set);
    acedSSFree(set);
    PutName(symbol, set, RTPICKS);
  }

  void PutName(const char* symbol, const AdsName& name, short type) {
    ResBuf item;
    item.type = type;
    item.value.name = name;
    acedPutSym(H(symbol), &item);
  }

  AdsName Line(const char* symbol, const char* layer, P from, P to) {
    return Entity(symbol, {{0, H("LINE")}, {8, H(layer)}, {10, from}, {11, to}});
  }
};
