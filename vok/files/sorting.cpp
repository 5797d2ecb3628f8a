/*
 * Implements sort and sortd over plain numbers and sort1, sortd1 and takeout over whole arguments.
 * Elements cuts the argument chain into top-level elements, each a range of items from first up to
 * end, with SkipElement stepping over nested lists. KeyOf gives each element a numeric key, and
 * ReturnElements copies the ranges into a new chain that ReturnListOfLists answers. Any argument
 * that fits none of the expected kinds makes the function answer nil.
 */
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "common/result_buffers.h"
#include "vok/files/lisp_functions.h"
#include "vok/spine/arg_reader.h"

// The sort family and takeout answer copies of their arguments: the host's
// argument chain is only read, never relinked.
namespace {

// One argument: its items from the first up to the item after it.
struct Element {
  // end is the item after the element's last, null for the final element; key is filled by KeyOf.
  const ResBuf* first = nullptr;
  const ResBuf* end = nullptr;
  double key = 0;
};

// Any type whose magnitude is below 5000 counts, so an item of type 8 or -3 is keyed by its type.
bool IsGroupCode(const ResBuf* rb) { return std::abs(rb->type) < 5000; }

// Splits the chain into its top-level elements; false for an unbalanced list.
bool Elements(const ResBuf* chain, std::vector<Element>& out) {
  ArgReader in(chain);
  while (!in.AtEnd()) {
    Element e;
    e.first = in.Current();
    // On failure the elements gathered so far stay in out, but every caller answers nil.
    if (!in.SkipElement()) return false;
    e.end = in.Current();
    out.push_back(e);
  }
  return true;
}

// The sort key of an element: a point's x, a list's first number, a group code.
bool KeyOf(Element& e) {
  ArgReader in(e.first);
  double point[3];
  // A point is tried before a list, so it is keyed by x; a list is keyed by its first item, which
  // must be a number, so (3 "a") has key 3 and ("a" 3) fails.
  if (in.Point(point)) {
    e.key = point[0];
  } else if (in.OpenList()) {
    return in.Real(e.key);
  } else if (IsGroupCode(e.first)) {
    e.key = e.first->type;
  } else {
    return false;
  }
  return true;
}

void AppendCopy(ChainBuilder& chain, const Element& e) {
  for (const ResBuf* rb = e.first; rb != e.end; rb = rb->next) chain.Append(CopyItem(rb));
}

int ReturnElements(const std::vector<Element>& elements) {
  if (elements.empty()) return acedRetNil();
  ChainBuilder chain;
  for (const Element& e : elements) AppendCopy(chain, e);
  ResBuf* list = chain.Release();
  ReturnListOfLists(list);
  acutRelRb(list);
  return RTNORM;
}

int SortNumbers(const ResBuf* args, bool distinct) {
  std::vector<double> values;
  for (const ResBuf* rb = args; rb; rb = rb->next) {
    // A single non-number answers nil; numbers are answered as reals, so (sort 3 1 2 1) gives 1 1
    // 2 3 and sortd gives 1 2 3.
    if (!IsNumberItem(rb)) return acedRetNil();
    values.push_back(NumberOf(rb));
  }
  if (values.empty()) return acedRetNil();
  std::sort(values.begin(), values.end());
  if (distinct) values.erase(std::unique(values.begin(), values.end()), values.end());
  ChainBuilder chain;
  for (double v : values) chain.AddReal(v);
  return acedRetList(chain.Head());
}

int SortElements(const ResBuf* args, bool distinct) {
  std::vector<Element> elements;
  if (!args || !Elements(args, elements)) return acedRetNil();
  for (Element& e : elements) {
    if (!KeyOf(e)) return acedRetNil();
  }
  // stable_sort keeps argument order among equal keys, and unique then keeps the first of each:
  // for (2 "b") (1 "a") (2 "c"), sort1 gives (1 "a") (2 "b") (2 "c") and sortd1 drops (2 "c").
  std::stable_sort(elements.begin(), elements.end(), [](const Element& a, const Element& b) { return a.key < b.key; });
  if (distinct) {
    elements.erase(std::unique(elements.begin(), elements.end(),
                               [](const Element& a, const Element& b) { return a.key == b.key; }),
                   elements.end());
  }
  return ReturnElements(elements);
}

bool SamePoint(const ResBuf* a, const ResBuf* b) {
  // A 2D point counts as z 0, so (1 2) equals (1 2 0).
  const double az = a->type == RT3DPOINT ? a->value.point[2] : 0, bz = b->type == RT3DPOINT ? b->value.point[2] : 0;
  return a->value.point[0] == b->value.point[0] && a->value.point[1] == b->value.point[1] && az == bz;
}

// Whether a value equals the key, by the key's kind.
bool EqualsKey(const ResBuf* key, const ResBuf* value) {
  if (!value) return false;
  // Numbers compare by value whatever their type, so 1 equals 1.0.
  if (IsNumberItem(key)) return IsNumberItem(value) && NumberOf(value) == NumberOf(key);
  if (key->type == RTSTR) {
    return value->type == RTSTR && HostStringView(value->value.string) == HostStringView(key->value.string);
  }
  if (IsPointItem(key)) return IsPointItem(value) && SamePoint(key, value);
  return value->type == RTENAME && value->value.name == key->value.name;
}

}  // namespace

int sort(const ResBuf* args) { return SortNumbers(args, false); }
int sortd(const ResBuf* args) { return SortNumbers(args, true); }
int sort1(const ResBuf* args) { return SortElements(args, false); }
int sortd1(const ResBuf* args) { return SortElements(args, true); }

// The first argument is the key and the rest are elements; only the first matching element is
// removed, and with no match all are answered. A list matches by its first item, a point by x
// against a number key, a group-code item by its type against a number key.
int takeout(const ResBuf* args) {
  if (!args) return acedRetNil();
  const ResBuf* key = args;
  if (!IsNumberItem(key) && key->type != RTSTR && !IsPointItem(key) && key->type != RTENAME) return acedRetNil();
  std::vector<Element> elements;
  if (!Elements(args->next, elements) || elements.empty()) return acedRetNil();
  for (auto it = elements.begin(); it != elements.end(); ++it) {
    const ResBuf* first = it->first;
    ArgReader element(first);
    bool match;
    if (element.OpenList()) {
      match = EqualsKey(key, element.Current());
    } else if (IsPointItem(first)) {
      match = IsNumberItem(key) && first->value.point[0] == NumberOf(key);
    } else if (IsGroupCode(first)) {
      match = IsNumberItem(key) && first->type == NumberOf(key);
    } else {
      // An element of any other kind answers nil when reached before a match.
      return acedRetNil();
    }
    if (match) {
      // Erasing invalidates it, so the loop ends here.
      elements.erase(it);
      break;
    }
  }
  return ReturnElements(elements);
}
