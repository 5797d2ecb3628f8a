/*
 * Implements rdsld. It loads a slide from an SLB library or a standalone SLD file and maps it onto
 * the current view taken from viewsize and viewctr. It then either draws the slide through PLINE
 * or LINE commands or answers its items as a list of lists. SlideBytes supplies the bytes, and the
 * mapping from MapSlideToView is shared by AnswerList and Draw. Draw changes cecolor for each
 * colour step and puts back a saved string value at the end.
 */
#include <string>

#include "common/byte_reader.h"
#include "platform/host/commands/commands.h"
#include "platform/host/paths.h"
#include "platform/host/views/sysvars.h"
#include "platform/win/whole_file.h"
#include "vok/graphics/lisp_functions.h"
#include "vok/graphics/slide_files.h"
#include "vok/graphics/slide_library.h"
#include "vok/graphics/slide_picture.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/paths.h"

namespace {

// The slide's bytes, from a library (lib not empty) or from its SLD file.
bool SlideBytes(const HostString& lib, const HostString& slide, std::string& out) {
  // With no library named, ".SLD" is appended to the slide name and that file is read whole.
  if (lib.empty()) return win::ReadWholeFile(HostNativePath(slide + HostFromUtf8(".SLD")), out);
  std::string library;
  if (!win::ReadWholeFile(HostNativePath(lib + HostFromUtf8(".SLB")), library)) return false;
  const auto dir = ReadSlideDirectory(library);
  if (!dir) return false;
  // The slide is looked up by its base name, as code-page-936 text.
  const auto at = FindSlideEntry(*dir, PathBaseName(HostToCp936(slide)));
  if (!at) return false;
  const auto data = SlideData(library, *dir, *at);
  if (!data) return false;
  out.assign(*data);
  return true;
}

bool ViewOf(double& size, double centre[3]) {
  ResBuf value;
  // viewsize must be a real; viewctr may be a 2D or a 3D point.
  if (acedGetVar(HostFromUtf8("viewsize"), &value) != RTNORM || value.type != RTREAL) return false;
  size = value.value.real;
  if (acedGetVar(HostFromUtf8("viewctr"), &value) != RTNORM ||
      (value.type != RTPOINT && value.type != RT3DPOINT)) {
    // The fetched value is released before failing.
    ReleaseValue(value);
    return false;
  }
  for (int i = 0; i < 3; ++i) centre[i] = value.value.point[i];
  return true;
}

void AddPoint(ChainBuilder& chain, SlidePoint p) {
  const double xyz[3] = {p.x, p.y, 0};
  chain.AddPoint(xyz, RTPOINT);
}

int AnswerList(const Slide& slide, const SlideMapping& mapping) {
  ChainBuilder chain;
  for (const SlideItem& item : SlideListItems(slide, mapping)) {
    chain.OpenList();
    // A colour item answers ("C" "n"); a solid item answers "S" followed by its points; any other
    // item answers its points alone.
    if (item.kind == SlideItem::Kind::Colour) {
      chain.AddString(HostFromUtf8("C"));
      chain.AddString(HostFromUtf8(std::to_string(item.colour)));
    } else {
      if (item.kind == SlideItem::Kind::Solid) chain.AddString(HostFromUtf8("S"));
      for (const SlidePoint& p : item.points) AddPoint(chain, p);
    }
    chain.CloseList();
  }
  // A slide with no items answers nil, not an empty list.
  if (!chain.Head()) return acedRetNil();
  ResBuf* list = chain.Release();
  ReturnListOfLists(list);
  acutRelRb(list);
  return RTNORM;
}

void SetColour(const HostString& colour) {
  ResBuf value;
  value.type = RTSTR;
  // The buffer only borrows colour's storage, so colour must stay alive through acedSetVar.
  value.value.string = const_cast<ACHAR*>(colour.c_str());
  acedSetVar(HostFromUtf8("cecolor"), &value);
}

int Draw(const Slide& slide, const SlideMapping& mapping, const char* command) {
  ResBuf saved;
  // Only a string value of cecolor is saved, and only then is it restored.
  const bool haveColour = acedGetVar(HostFromUtf8("cecolor"), &saved) == RTNORM && saved.type == RTSTR;
  for (const SlideDrawStep& step : SlideDrawSteps(slide, mapping, command)) {
    switch (step.kind) {
      case SlideDrawStep::Kind::Command:
        acedCommand({RbItem{RTSTR, HostFromUtf8(step.command)}});
        break;
      case SlideDrawStep::Kind::Point:
        acedCommand({RbItem{RTPOINT, std::array<double, 3>{step.point.x, step.point.y, 0}}});
        break;
      case SlideDrawStep::Kind::Empty:
        acedCommand({RbItem{RTNONE, std::monostate{}}});
        break;
      case SlideDrawStep::Kind::Colour:
        SetColour(HostFromUtf8(std::to_string(step.colour)));
        break;
    }
  }
  // Restoring after every step keeps the last slide colour from staying current; a null saved
  // string is restored as an empty one.
  if (haveColour) SetColour(saved.value.string ? HostString(saved.value.string) : HostString());
  ReleaseValue(saved);
  return acedRetVoid();
}

}  // namespace

int rdsld(const ResBuf* args) {
  ArgReader in(args);
  HostString lib, slideName, mode;
  if (!in.String(lib) || !in.String(slideName)) return acedRetNil();
  in.String(mode);
  // Upper-casing lets a mode of "p" or "l" select drawing.
  lib = HostUpper(lib);
  slideName = HostUpper(slideName);
  mode = HostUpper(mode);
  std::string bytes;
  if (!SlideBytes(lib, slideName, bytes)) return acedRetNil();
  const auto slide = ReadSlide(AsBytes(bytes));
  double size = 0, centre[3] = {0, 0, 0};
  if (!slide || !ViewOf(size, centre)) return acedRetNil();
  const SlideMapping mapping = MapSlideToView(*slide, size, centre[0], centre[1]);
  if (mode == HostFromUtf8("P")) return Draw(*slide, mapping, "pline");
  if (mode == HostFromUtf8("L")) return Draw(*slide, mapping, "line");
  // Any mode other than P or L, including none, answers the list.
  return AnswerList(*slide, mapping);
}
