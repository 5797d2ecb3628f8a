#include "platform/host/database/text_box.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <utility>

#include "platform/host/database/block_placement.h"

namespace db {
namespace {

// An MTEXT's lines stand this many text heights apart at line spacing factor 1.
constexpr double kLinePitch = 5.0 / 3.0;

// Characters, not bytes: texts are UTF-8 inside the database.
double Characters(std::string_view text) {
  return static_cast<double>(std::count_if(text.begin(), text.end(), [](char c) { return (c & 0xC0) != 0x80; }));
}

double StyleWidthFactor(Database& db, const Object& o) {
  const std::string name = GroupText(o.groups, 7);
  const Object* style = FindTableRecord(db, "STYLE", name.empty() ? "STANDARD" : name);
  return style ? GroupReal(style->groups, 41, 1) : 1;
}

Point3 Along(const Point3& origin, const Point3& x, const Point3& y, double u, double v) {
  return {origin.x + u * x.x + v * y.x, origin.y + u * x.y + v * y.y, origin.z + u * x.z + v * y.z};
}

// The box [x0, x1] by [y0, y1] of the frame at origin with axes x and y.
std::array<Point3, 4> Box(const Point3& origin, const Point3& x, const Point3& y, double x0, double x1, double y0,
                          double y1) {
  return {Along(origin, x, y, x0, y0), Along(origin, x, y, x1, y0), Along(origin, x, y, x1, y1),
          Along(origin, x, y, x0, y1)};
}

Point3 Unit(const Point3& v) {
  const double length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
  return length > 0 ? Point3{v.x / length, v.y / length, v.z / length} : Point3{};
}

// TEXT, ATTRIB and ATTDEF: one line on a baseline, in the entity's own system. A justified
// text hangs from its second alignment point; an aligned or fitted one spans the
// baseline between its two points.
std::array<Point3, 4> LineBox(Database& db, const Object& o) {
  const double height = std::max(0.0, GroupReal(o.groups, 40, 0));
  const Group* factor = FindGroup(o.groups, 41);
  const double widthFactor = factor ? factor->AsReal().value_or(1) : StyleWidthFactor(db, o);
  const std::string type = o.Type();
  // An attribute definition shows its tag, but inside a block, where only a
  // constant one is drawn, its value.
  const bool tag = type == "ATTDEF" && o.entityIndex != kNotAnEntity;
  const double width = Characters(GroupText(o.groups, tag ? 2 : 1)) * height * widthFactor;
  const int horizontal = GroupInt(o.groups, 72);
  const int vertical = GroupInt(o.groups, type == "ATTRIB" || type == "ATTDEF" ? 74 : 73);
  const Point3 first = GroupPoint(o.groups, 10);
  const bool hasSecond = FindGroup(o.groups, 11) != nullptr;
  const Point3 second = GroupPoint(o.groups, 11);
  Point3 reference = first;
  double turn = GroupReal(o.groups, 50, 0) * M_PI / 180;
  double x0 = 0, x1 = width, y0 = 0, y1 = height;
  const double span = std::hypot(second.x - first.x, second.y - first.y);
  const bool spansBaseline = (horizontal == 3 || horizontal == 5) && hasSecond && span > 0;
  if (spansBaseline) {
    turn = std::atan2(second.y - first.y, second.x - first.x);
    x1 = span;
  } else if ((horizontal != 0 || vertical != 0) && hasSecond) {
    reference = second;
    if (horizontal == 1 || horizontal == 4) x0 = -width / 2, x1 = width / 2;
    if (horizontal == 2) x0 = -width, x1 = 0;
    if (horizontal == 4 || vertical == 2) y0 = -height / 2, y1 = height / 2;
    if (vertical == 3) y0 = -height, y1 = 0;
  }
  // A text drawn backwards (2) or upside down (4) is mirrored about its reference point.
  const int mirrored = GroupInt(o.groups, 71);
  if ((mirrored & 2) && !spansBaseline) std::tie(x0, x1) = std::pair(-x1, -x0);
  if (mirrored & 4) std::tie(y0, y1) = std::pair(-y1, -y0);
  const Point3 x{std::cos(turn), std::sin(turn), 0}, y{-std::sin(turn), std::cos(turn), 0};
  std::array<Point3, 4> corners = Box(reference, x, y, x0, x1, y0, y1);
  for (Point3& corner : corners) corner = FromOwnSystem(db, o, corner);
  return corners;
}

// The lines a paragraph takes when it is broken at blanks into lines of at most
// the given number of characters; a word longer than that keeps a line of its
// own and runs past the width. widest grows to the longest line's characters.
double WrappedLines(std::string_view paragraph, double columns, double& widest) {
  double lines = 1, used = -1;
  for (std::size_t from = 0;;) {
    const std::size_t blank = std::min(paragraph.find(' ', from), paragraph.size());
    const double word = Characters(paragraph.substr(from, blank - from));
    if (used >= 0 && used + 1 + word > columns) {
      ++lines;
      used = word;
    } else {
      used += 1 + word;
    }
    widest = std::max(widest, used);
    if (blank == paragraph.size()) return lines;
    from = blank + 1;
  }
}

// MTEXT: paragraphs ("\P" ends one) under each other in the world, each broken
// into lines within the reference width when it has one, placed by the attachment
// point (1 top left ... 9 bottom right). The height the file gives, where it gives
// one, is taken as it is. An embedded object's section (from group 101 on) repeats
// groups of the text's own, so only the groups before it are read.
std::array<Point3, 4> ParagraphBox(Database& db, const Object& o) {
  const auto embedded = std::find_if(o.groups.begin(), o.groups.end(), [](const Group& g) { return g.code == 101; });
  const GroupList trimmed = embedded == o.groups.end() ? GroupList{} : GroupList(o.groups.begin(), embedded);
  const GroupList& own = embedded == o.groups.end() ? o.groups : trimmed;
  const double height = std::max(0.0, GroupReal(own, 40, 0));
  std::string content;
  for (const Group& g : own)
    if (g.code == 3) content += g.AsText().value_or("");
  content += GroupText(own, 1);
  const double given = GroupReal(own, 41, 0);
  const double characterWidth = height * StyleWidthFactor(db, o);
  const bool wraps = given > 0 && characterWidth > 0;
  double longest = 0, lines = 0;
  for (std::size_t from = 0;;) {
    const std::size_t end = std::min(content.find("\\P", from), content.size());
    const std::string_view paragraph = std::string_view(content).substr(from, end - from);
    if (wraps) {
      lines += WrappedLines(paragraph, given / characterWidth, longest);
    } else {
      longest = std::max(longest, Characters(paragraph));
      ++lines;
    }
    if (end == content.size()) break;
    from = end + 2;
  }
  const double width = std::max(given, longest * characterWidth);
  const double spacing = GroupReal(own, 44, 1) > 0 ? GroupReal(own, 44, 1) : 1;
  const double stated = GroupReal(own, 43, 0);
  const double tall = stated > 0 ? stated : height + (lines - 1) * height * kLinePitch * spacing;
  int attachment = GroupInt(own, 71, 1);
  if (attachment < 1 || attachment > 9) attachment = 1;
  const int column = (attachment - 1) % 3, row = (attachment - 1) / 3;
  const double x0 = -width * column / 2, y1 = tall * row / 2;
  Point3 x = FindGroup(own, 11) ? Unit(GroupPoint(own, 11)) : Point3{};
  if (x == Point3{}) {
    const double turn = GroupReal(own, 50, 0);
    x = Unit(FromOwnSystem(db, o, {std::cos(turn), std::sin(turn), 0}, true));
  }
  const Point3 z = FindGroup(own, 210) ? Unit(GroupPoint(own, 210)) : Point3{0, 0, 1};
  Point3 y = Unit({z.y * x.z - z.z * x.y, z.z * x.x - z.x * x.z, z.x * x.y - z.y * x.x});
  if (y == Point3{}) y = {-x.y, x.x, 0};
  return Box(GroupPoint(own, 10), x, y, x0, x0 + width, y1 - tall, y1);
}

}  // namespace

bool IsText(const Object& object) {
  const std::string type = object.Type();
  return type == "TEXT" || type == "ATTRIB" || type == "ATTDEF" || type == "MTEXT";
}

std::array<Point3, 4> TextBox(Database& db, const Object& text) {
  return text.Type() == "MTEXT" ? ParagraphBox(db, text) : LineBox(db, text);
}

}  // namespace db
