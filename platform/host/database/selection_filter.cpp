/*
 * Decides whether one object passes a selection filter chain. FilterAccepts flattens the chain
 * into items, and Evaluate walks them recursively: a -4 item such as "<OR" opens a nested group,
 * one such as "OR>" closes it, and any other -4 item is the relational operator for the single
 * test item after it. TestGroup compares the object's values for a code with a test, and
 * TestXdataApp matches 1001 application names. Structural errors clear a shared ok flag, and the
 * whole filter then fails.
 */
#include "platform/host/database/selection_filter.h"

#include <cmath>
#include <vector>

#include "platform/host/database/drawings.h"
#include "platform/host/database/wildcard.h"

using namespace db;

namespace {

// code is the item's group code with RTDXF0 already mapped to 0; rb points into the caller's chain
// and is not owned.
struct Item {
  int code;
  const ResBuf* rb;
};

// Gives an empty string for a null buffer, a buffer of another kind or a null string pointer.
std::string TextOf(const ResBuf* rb) {
  return rb && ValueClassOf(rb->type) == ValueClass::String && rb->value.string ? HostToUtf8(rb->value.string)
                                                                                : std::string();
}

// Equality and inequality allow 1e-10, so 1.00000000001 "=" 1 holds. The bit tests truncate both
// sides to integers: 5 "&" 4 gives 4, true; 5 "&=" 6 gives 4, not 6, false. An unknown operator
// fails.
bool Compare(double a, double b, const std::string& op) {
  if (op == "*") return true;
  if (op == "=") return std::fabs(a - b) < 1e-10;
  if (op == "!=" || op == "/=" || op == "<>") return std::fabs(a - b) >= 1e-10;
  if (op == "<") return a < b;
  if (op == "<=") return a <= b;
  if (op == ">") return a > b;
  if (op == ">=") return a >= b;
  auto ia = static_cast<long long>(a), ib = static_cast<long long>(b);
  if (op == "&") return (ia & ib) != 0;
  if (op == "&=") return (ia & ib) == ib;
  return false;
}

// The entity's values for a code, with the defaults the host assumes for absent
// layer, colour and linetype groups.
GroupList ValuesOf(const Object& o, int code) {
  GroupList values;
  // Codes from 1000 up are read from extended data, the rest from the entity's groups.
  const GroupList& from = code >= 1000 ? o.xdata : o.groups;
  for (const Group& g : from)
    if (g.code == code) values.push_back(g);
  // Defaults apply only when the entity has no such group, so (62 . 256) matches an entity without
  // a colour group.
  if (values.empty()) {
    if (code == 8) values.push_back({8, "0"});
    if (code == 62) values.push_back({62, 256});
    if (code == 6) values.push_back({6, "BYLAYER"});
  }
  return values;
}

// True as soon as any value for the code passes; values whose kind differs from the test's are
// skipped.
bool TestGroup(const Object& o, const Item& test, const std::string& op) {
  const ResBuf* rb = test.rb;
  for (const Group& v : ValuesOf(o, test.code)) {
    if (const auto s = v.AsText()) {
      if (ValueClassOf(rb->type) != ValueClass::String) continue;
      HostString text = HostUpper(HostFromUtf8(*s));
      HostString pattern = HostUpper(HostFromUtf8(TextOf(rb)));
      // Both sides are upper-cased, so matching ignores case. An inequality operator inverts the
      // match; any other operator, "<" included, is taken as a plain match.
      if ((acutWcMatch(text, pattern) == RTNORM) != (op == "!=" || op == "/=" || op == "<>")) return true;
    } else if (const auto p = v.AsPoint()) {
      if (ValueClassOf(rb->type) != ValueClass::Point) continue;
      // A point test may name one operator per coordinate: ">,<,*".
      std::vector<std::string> ops;
      std::size_t start = 0;
      // Splits at commas: ">,<,*" gives three operators, one per coordinate; any other count
      // applies the first to all three.
      for (std::size_t i = 0; i <= op.size(); ++i)
        if (i == op.size() || op[i] == ',') {
          ops.push_back(op.substr(start, i - start));
          start = i + 1;
        }
      double have[3] = {p->x, p->y, p->z};
      bool all = true;
      for (int k = 0; k < 3; ++k)
        all = all && Compare(have[k], rb->value.point[k], ops[ops.size() == 3 ? k : 0]);
      if (all) return true;
    } else {
      double have = 0;
      if (const auto n = v.AsInteger()) {
        // An integer group takes no real, as the host's own filters do.
        if (ValueClassOf(rb->type) == ValueClass::Real) continue;
        have = *n;
      } else if (const auto r = v.AsReal()) {
        have = *r;
      } else {
        continue;
      }
      double want = 0;
      switch (ValueClassOf(rb->type)) {
        case ValueClass::Short: want = rb->value.integer; break;
        case ValueClass::Long: want = rb->value.longInt; break;
        case ValueClass::Real: want = rb->value.real; break;
        // A string or point test never matches a number, so that value is skipped.
        default: continue;
      }
      if (Compare(have, want, op)) return true;
    }
  }
  return false;
}

// Passes when any 1001 group matches the wildcard pattern, case ignored; no operator applies to
// application names.
bool TestXdataApp(const Object& o, const Item& test) {
  HostString pattern = HostUpper(HostFromUtf8(TextOf(test.rb)));
  for (const Group& g : o.xdata)
    if (g.code == 1001 && acutWcMatch(HostUpper(HostFromUtf8(g.AsText().value_or(""))), pattern) == RTNORM)
      return true;
  return false;
}

// Evaluates items from i until the closing operator (or the end at top level).
bool Evaluate(const Object& o, const std::vector<Item>& items, std::size_t& i, const std::string& group,
              bool& ok) {
  std::vector<bool> results;
  bool closed = group.empty();  // the top level needs no closing operator
  while (i < items.size() && ok) {
    const Item& item = items[i];
    // Grouping operators are read without regard to case ("<not" as "<NOT").
    std::string op = item.code == -4 ? HostToUtf8(HostUpper(HostFromUtf8(TextOf(item.rb)))) : std::string("=");
    // An opener starts with '<' and holds no '=', '>' or ','. This rules out "<", "<=" and "<>",
    // which are relational. The recursive call leaves i past the nested group's closer.
    if (item.code == -4 && op.size() > 1 && op.front() == '<' && op.find_first_of("=>,") == std::string::npos) {
      ++i;
      results.push_back(Evaluate(o, items, i, op.substr(1), ok));
      continue;
    }
    // A closer must name the open group; "OR>" closing "<AND", or any closer at top level, clears
    // ok.
    if (item.code == -4 && op.size() > 1 && op.back() == '>' && op.find_first_of("=<,") == std::string::npos) {
      if (op.substr(0, op.size() - 1) != group) ok = false;
      closed = true;
      ++i;
      break;
    }
    // Any other -4 item is an operator for the next item; a trailing operator with nothing after
    // it is an error.
    if (item.code == -4) {
      if (++i >= items.size()) {
        ok = false;
        break;
      }
    }
    const Item& test = items[i++];
    results.push_back(test.code == 1001 ? TestXdataApp(o, test) : TestGroup(o, test, op));
  }
  // A nested group that reaches the end of the chain without its closer fails.
  if (!closed) ok = false;
  // An empty AND or top level passes, and an empty OR fails. XOR needs exactly two results and NOT
  // exactly one; any other count or an unknown group name clears ok.
  if (group.empty() || group == "AND") {
    for (bool r : results)
      if (!r) return false;
    return true;
  }
  if (group == "OR") {
    for (bool r : results)
      if (r) return true;
    return false;
  }
  if (group == "XOR" && results.size() == 2) return results[0] != results[1];
  if (group == "NOT" && results.size() == 1) return !results[0];
  ok = false;
  return false;
}

}  // namespace

// A null filter gives no items, so the top level is empty and every object passes.
bool FilterAccepts(Database&, const Object& object, const ResBuf* filter) {
  std::vector<Item> items;
  for (const ResBuf* rb = filter; rb; rb = rb->next) items.push_back({rb->type == RTDXF0 ? 0 : rb->type, rb});
  std::size_t i = 0;
  bool ok = true;
  bool result = Evaluate(object, items, i, "", ok);
  return ok && result;
}
