// Picking one entity of given layers (gete, gete1) and starting from the host's
// implied selection (gete0).
#include <cstdint>
#include <vector>

#include "common/result_buffers.h"
#include "platform/host/database/entities.h"
#include "platform/host/database/object_snap.h"
#include "platform/host/database/selection.h"
#include "platform/host/input/point_input.h"
#include "platform/host/output.h"
#include "platform/host/views/redraw.h"
#include "vok/picking/lisp_functions.h"
#include "vok/picking/picking.h"
#include "vok/picking/selection_filter.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/coordinate_systems.h"
#include "vok/spine/entity_cursor.h"
#include "vok/spine/preselection.h"
#include "vok/spine/selection_members.h"
#include "vok/spine/system_variables.h"

namespace {

// Entities of other layers that gete hides at most while it looks beneath them.
constexpr std::size_t kMaxHidden = 19;

const char* const kArgumentError = "\n参数输入错误!";

bool IsOne(const ResBuf* item) {
  return (item->type == RTSHORT && item->value.integer == 1) || (item->type == RTLONG && item->value.longInt == 1) ||
         (item->type == RTREAL && item->value.real == 1);
}

// What gete0 and the tail of gete's arguments give: the template and the filter.
struct SelectionArgs {
  HostString layerTemplate;
  bool hasTemplate = false;
  SelectionFilter filter;  // with the layer pattern, as gete and gete0 use it

  // Completes the filter: a given filter with a layer group is used as given,
  // one without gets (8 . pattern) appended, no filter is ((8 . pattern)).
  void Finish() {
    if (filter.hasLayer) return;
    ChainBuilder chain;
    chain.Append(filter.chain.chain);
    AddTextGroup(chain, 8, LayerPattern(hasTemplate ? &layerTemplate : nullptr));
    filter.chain.chain = chain.Release();
  }
};

// The remaining arguments after the template and the T/nil flag: a filter, and
// nothing else. false after printing the message (for gete not at the number 1).
bool ReadFilterTail(ArgReader& in, SelectionArgs& out, bool quietForOne) {
  if (ArgReader filter = in; ReadSelectionFilter(filter, out.filter)) in = filter;
  if (!in.AtEnd()) {
    if (!(quietForOne && IsOne(in.Current()))) acutPrintf(HostFromUtf8(kArgumentError));
    return false;
  }
  out.Finish();
  return true;
}

enum class FoundMode { Choose, Confirm, FirstFound };

struct GeteArgs {
  HostString keywords;
  bool hasKeywords = false;
  bool retry = true;
  HostString prompt;
  FoundMode mode = FoundMode::Choose;
  SelectionArgs selection;
};

// Skips gete's leading T and keyword list (or nil and the argument after it) and
// its integer; answers whether the integer was there.
bool SkipLeading(ArgReader& in, GeteArgs* out) {
  if (in.Type(RTT)) {
    const ResBuf* keywords = in.Current();
    if (in.Type(RTSTR) && out) {
      out->keywords = keywords->value.string ? keywords->value.string : HostString();
      out->hasKeywords = true;
    }
  } else if (in.Type(RTNIL)) {
    in.Skip();
  }
  return in.Type(RTSHORT);
}

bool ReadGeteArgs(const ResBuf* args, GeteArgs& out) {
  ArgReader in(args);
  if (SkipLeading(in, &out)) out.retry = false;
  if (!in.String(out.prompt)) return false;
  out.selection.hasTemplate = in.String(out.selection.layerTemplate);
  if (in.Type(RTT)) out.mode = FoundMode::Confirm;
  else if (in.Type(RTNIL)) out.mode = FoundMode::FirstFound;
  return ReadFilterTail(in, out.selection, true);
}

// The members of a set in order; the set is freed.
std::vector<AdsName> TakeMembers(const AdsName& set) {
  std::vector<AdsName> members = SelectionMembers(set);
  acedSSFree(set);
  return members;
}

// The filter that selects what the given filter does not: the entities in the
// box that do not match.
ResBuf* NegatedFilter(const ResBuf* filter) {
  ChainBuilder negated;
  AddTextGroup(negated, -4, HostFromUtf8("<not"));
  AddTextGroup(negated, -4, HostFromUtf8("<and"));
  negated.Append(CopyChain(filter));
  AddTextGroup(negated, -4, HostFromUtf8("and>"));
  AddTextGroup(negated, -4, HostFromUtf8("not>"));
  return negated.Release();
}

// The entities under a pick: the matching ones found in the pick box, looking
// beneath entities of other layers that lie on top. Answers the members found
// and the point on them. A filter that selects nothing, and its negation with it,
// finds nothing.
std::vector<AdsName> FindUnderPick(const double pick[3], double unitsPerPixel, double pickBox,
                                   const SelectionFilter& filter, double point[3]) {
  if (filter.selectsNothing) return {};
  OwnedChain negated(NegatedFilter(filter.chain.chain));
  std::vector<AdsName> hidden;
  std::vector<AdsName> found;
  for (;;) {
    double half = unitsPerPixel;  // one pixel around the snapped point
    if (acedOsnap(pick, HostFromUtf8("nea"), point) != RTNORM) {
      for (int i = 0; i < 3; ++i) point[i] = pick[i];
      half = pickBox;
    }
    AdsName set;
    if (SelectAround(half, point, filter.chain.chain, set) == RTNORM) {
      found = TakeMembers(set);
      break;
    }
    if (hidden.size() >= kMaxHidden || SelectAround(half, point, negated.chain, set) != RTNORM) break;
    for (const AdsName& e : TakeMembers(set)) {
      if (hidden.size() >= kMaxHidden) break;
      acdbEntDel(e);
      hidden.push_back(e);
    }
  }
  for (auto e = hidden.rbegin(); e != hidden.rend(); ++e) acdbEntDel(*e);
  AdsName set;
  if (found.empty() && SelectAround(pickBox, pick, filter.chain.chain, set) == RTNORM) found = TakeMembers(set);
  return found;
}

// Asks the user about a highlighted candidate.
int AskAbout(const AdsName& entity, const char* keywords, const char* prompt, HostString& answer) {
  acedRedraw(&entity, 3);
  acedInitGet(0, HostFromUtf8(keywords));
  answer.clear();
  int status = acedGetKword(HostFromUtf8(prompt), answer);
  acedRedraw(&entity, 4);
  return status;
}

// The entity the user settles on among those found; false when none.
bool Choose(const std::vector<AdsName>& found, FoundMode mode, AdsName& chosen) {
  if (found.size() == 1 || mode == FoundMode::FirstFound) {
    chosen = found.front();
    if (mode != FoundMode::Confirm) return true;
    HostString answer;
    int status = AskAbout(chosen, "X", "\n请认定选中的图元/ X-退出/ <确认>: ", answer);
    return !(status == RTNORM && answer == HostFromUtf8("X"));
  }
  for (std::size_t i = 0;; i = (i + 1) % found.size()) {
    HostString answer;
    int status = AskAbout(found[i], "N X", "\n*** 点到的图元多于一个, 请认定/ N-下一个/ X-退出/ <确认>: ", answer);
    if (status == RTNONE) {
      chosen = found[i];
      return true;
    }
    if (status != RTNORM || answer != HostFromUtf8("N")) return false;
  }
}

// Sets the variable for the rest of the scope.
class VariableScope {
 public:
  VariableScope(const char* name, short value) : name_(name), saved_(ShortVar(name)) {
    changed_ = saved_ != value;
    if (changed_) SetShortVar(name, value);
  }
  VariableScope(const VariableScope&) = delete;
  VariableScope& operator=(const VariableScope&) = delete;
  ~VariableScope() {
    if (changed_) SetShortVar(name_, saved_);
  }

 private:
  const char* name_;
  short saved_;
  bool changed_ = false;
};

// How a gete ended.
struct GeteResult {
  bool keyword = false;
  bool taken = false;
  AdsName entity;
  double point[3] = {0, 0, 0};
};

GeteResult AskForEntity(const GeteArgs& a) {
  GeteResult result;
  VariableScope pickStyle("PICKSTYLE", 0);
  VariableScope aperture("APERTURE", ShortVar("PICKBOX"));
  double u = UnitsPerPixel();
  const double pickBox = ShortVar("PICKBOX") * u;  // fixed for the call; only u grows after a miss
  for (;;) {
    if (a.hasKeywords) acedInitGet(0, a.keywords);
    AdsName picked;
    double pick[3];
    int status = acedEntSel(a.prompt, picked, pick);
    if (status == RTERROR) {
      if (a.retry && ShortVar("ERRNO") == 7) continue;
      return result;
    }
    if (status != RTNORM) {
      result.keyword = status == RTKWORD;
      return result;
    }
    std::vector<AdsName> found = FindUnderPick(pick, u, pickBox, a.selection.filter, result.point);
    if (found.empty()) {
      acutPrintf(HostFromUtf8("\n***没有点到匹配的图元, 请再试一次!"));
      u *= 1.5;
      continue;
    }
    result.taken = Choose(found, a.mode, result.entity);
    return result;
  }
}

// The answer step of gete: the typed keyword, (entity point) or nil; the entity
// becomes the cursor's current entity.
int AnswerGete(const GeteResult& result) {
  SetPreselectionState(result.taken ? Preselection::Taken : Preselection::None);
  if (result.keyword) {
    HostString typed;
    return acedGetInput(typed) == RTNORM ? acedRetStr(typed) : acedRetNil();
  }
  if (!result.taken) return acedRetNil();
  TheEntityCursor().current = result.entity;
  double p[3] = {result.point[0], result.point[1], result.point[2]};
  if (p[2] > -1e-9 && p[2] < 1e-9) p[2] = 0;
  ChainBuilder answer;
  answer.AddName(result.entity);
  answer.AddPoint(p);
  return acedRetList(answer.Head());
}

// The entity pre-selected by a pick, answered without asking: the snapped pick point.
GeteResult PreselectedEntity() {
  GeteResult result;
  result.taken = true;
  result.entity = TheEntityCursor().current;
  double pick[3];
  WorldToUcs(PreselectedPickPoint, pick);
  if (acedOsnap(pick, HostFromUtf8("nea"), result.point) != RTNORM)
    for (int i = 0; i < 3; ++i) result.point[i] = pick[i];
  return result;
}

bool RunGete(const ResBuf* args, GeteResult& result) {
  if (PreselectionState() == Preselection::SingleWithPickPoint) {
    result = PreselectedEntity();
    return true;
  }
  GeteArgs a;
  if (!ReadGeteArgs(args, a)) return false;
  result = AskForEntity(a);
  return true;
}

// gete0's work: the implied selection into slot 5; false when nothing matching
// was pre-selected (or the arguments were wrong, message printed).
bool ReadImpliedSelection(ArgReader& in, AdsName& set) {
  SelectionArgs a;
  a.hasTemplate = in.String(a.layerTemplate);
  if (!in.Type(RTT)) in.Type(RTNIL);
  if (!ReadFilterTail(in, a, false)) return false;
  SetPreselectionState(Preselection::Read);
  EntityCursor& cursor = TheEntityCursor();
  if (!(cursor.slots[5] == AdsName{})) acedSSFree(cursor.slots[5]);
  cursor.slots[5] = AdsName{};
  if (a.filter.selectsNothing || acedSSGet(HostFromUtf8("I"), nullptr, nullptr, a.filter.chain.chain, set) != RTNORM)
    return false;
  StoreSlot(5, set);
  std::int32_t n = 0;
  acedSSLength(set, n);
  if (n == 1) {
    ResBuf* details = nullptr;
    if (acedSSNameX(&details, set, 0) == RTNORM && details && details->next) {
      cursor.current = details->next->value.name;
      const ResBuf* point = details;
      while (point && point->type != RT3DPOINT) point = point->next;
      if (details->type == RTSHORT && details->value.integer == 1 && point) {
        for (int i = 0; i < 3; ++i) PreselectedPickPoint[i] = point->value.point[i];
        SetPreselectionState(Preselection::SingleWithPickPoint);
      } else {
        SetPreselectionState(Preselection::Single);
      }
    }
    acutRelRb(details);
  }
  AdsName none;
  acedSSAdd(nullptr, nullptr, none);
  acedSSSetFirst(&none, nullptr);
  acedSSFree(none);
  return true;
}

}  // namespace

int gete(const ResBuf* args) {
  GeteResult result;
  if (!RunGete(args, result)) return acedRetNil();
  return AnswerGete(result);
}

int gete0(const ResBuf* args) {
  ArgReader in(args);
  AdsName set;
  if (!ReadImpliedSelection(in, set)) return acedRetNil();
  return acedRetName(set, RTPICKS);
}

int gete1(const ResBuf* args) {
  if (PreselectionState() == Preselection::None) {
    ArgReader in(args);
    SkipLeading(in, nullptr);
    in.Type(RTSTR);
    AdsName set;
    ReadImpliedSelection(in, set);
  }
  Preselection state = PreselectionState();
  int status;
  GeteResult result;
  if (state == Preselection::Single || state == Preselection::SingleWithPickPoint) {
    status = acedRetName(TheEntityCursor().current, RTENAME);
  } else if (!RunGete(args, result)) {
    status = acedRetNil();
  } else if (result.taken) {
    TheEntityCursor().current = result.entity;
    status = acedRetName(result.entity, RTENAME);
  } else {
    status = AnswerGete(result);
  }
  SetPreselectionState(Preselection::None);
  return status;
}
