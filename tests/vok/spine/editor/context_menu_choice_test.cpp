#include <gtest/gtest.h>

#include <string>

#include "vok/spine/editor/context_menu_choice.h"

namespace {

// Counts written as "name=value" words: t types (line arc dim ins text solid poly),
// e0-e5, c0-c8, other.
ContextCounts Counts(const std::string& spec) {
  ContextCounts n;
  size_t at = 0;
  while (at < spec.size()) {
    size_t end = spec.find(' ', at);
    std::string word = spec.substr(at, end == std::string::npos ? std::string::npos : end - at);
    at = end == std::string::npos ? spec.size() : end + 1;
    size_t eq = word.find('=');
    std::string name = word.substr(0, eq);
    int value = std::stoi(word.substr(eq + 1));
    if (name == "line") n.tLine = value;
    if (name == "arc") n.tArc = value;
    if (name == "dim") n.tDim = value;
    if (name == "ins") n.tIns = value;
    if (name == "text") n.tText = value;
    if (name == "solid") n.tSolid = value;
    if (name == "poly") n.tPoly = value;
    if (name == "other") n.cOther = value;
    if (name[0] == 'e' && name.size() == 2) n.e[name[1] - '0'] = value;
    if (name[0] == 'c' && name.size() == 2) n.c[name[1] - '0'] = value;
  }
  return n;
}

TEST(ContextMenuChoice, RulesInOrder) {
  struct Case {
    const char* counts;
    bool electrical;
    const char* menu;  // "" for none
  } cases[] = {
      {"", true, ""},                                    // empty selection
      {"poly=2", true, ""},                              // polylines alone count for neither L nor T
      {"e3=1 poly=1 other=1", true, "P=vok.twtool"},     // 1
      {"e3=1 line=1 other=1", true, "P=vok.twtool"},
      {"e0=1 poly=1 other=1", true, "P=vok.twtool"},
      {"e3=1 poly=1 other=1", false, ""},                 // electrical rules need kind 5
      {"e0=2 e1=1 line=3 other=3", true, "P=vok.wrtool"},  // 2
      {"e0=1 e1=1 line=2 other=2", true, ""},              // e0 not above e1, and no later rule fits
      {"e1=1 ins=1 other=1", true, "P=vok.eqtool"},        // 3
      {"e4=1 arc=1 other=1", true, "P=vok.eqtool"},
      {"e2=1 ins=1 other=1", true, "P=vok.eltool"},  // 4
      {"e5=1 ins=1 other=1", true, "P=vok.tmtool"},  // 5
      {"c0=2 line=2", false, "P=vok.wltool"},        // 6
      {"c0=1 c6=1 line=2", false, ""},               // a dimension layer keeps rule 6 off
      {"c0=1 c4=1 line=2", false, ""},               // so does an axis-mark layer
      {"dim=3 c6=3", false, "P=vok.dmtool"},         // 7
      {"text=1 other=1", false, "P=vok.txttool"},    // 8
      {"text=1 line=1 c7=2", false, "P=vok.tbltool"},  // 9
      {"line=1 c7=1 c8=1", false, "P=vok.tbltool"},
      {"line=1 c8=1 other=1", false, ""},              // L = 2 without c7: rule 9 fails, rule 10 sees other
      {"line=1 c3=1", false, "P=vok.dottool"},         // 10
      {"line=1 c3=1 c4=1", false, "P=vok.axitool"},
      {"ins=1 c4=1", false, "P=vok.axitool"},
      {"ins=1 c5=1", false, "P=vok.zbtool"},           // 11
      {"ins=1 c1=1", false, "P=vok.wdtool"},           // 12
      {"ins=1 c2=1", false, "P=vok.coltool"},
      {"ins=1 other=1", false, ""},                    // rule 12 ends the choice
      {"solid=1 other=1", false, "P=vok.sldtool"},     // 13
      {"solid=1 line=1 other=1", false, ""},           // 14
  };
  for (const Case& c : cases) {
    const char* menu = ChooseContextMenu(Counts(c.counts), c.electrical);
    EXPECT_EQ(std::string(menu ? menu : ""), c.menu) << c.counts << (c.electrical ? " (electrical)" : "");
  }
}

}  // namespace
