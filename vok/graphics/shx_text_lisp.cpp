// (rdshx text point height widthFactor font bigFont [mode] [T]): a text turned
// into the strokes of its SHX glyphs, answered as points or drawn as commands.
#include "common/shx/shx_text.h"
#include "platform/host/commands/commands.h"
#include "platform/host/config.h"
#include "platform/host/output.h"
#include "platform/win/whole_file.h"
#include "vok/graphics/lisp_functions.h"
#include "vok/graphics/shape_to_points.h"
#include "vok/spine/arg_reader.h"

namespace {

void ReportWrongCode() { acutPrintf(HostFromUtf8("\n*** Font file is wrong!")); }

class PointsSink : public ShapeToPoints {
 public:
  void FontFileWrong() override { ReportWrongCode(); }
};

// Strokes as a LINE or PLINE command per stretch of pen-down moves.
class ShapeToCommands : public CShapeSink {
 public:
  explicit ShapeToCommands(const char* command) : command_(HostFromUtf8(command)) {}
  void PenDown(const ShxPen& at) override {
    if (running_) return;
    acedCommand({{RTSTR, command_}, {RTPOINT, Point(at)}});
    running_ = true;
  }
  void LineTo(const ShxPen&, const ShxPen& to) override {
    if (!running_) return;
    acedCommand({{RTPOINT, Point(to)}});
    drew = true;
  }
  void PenUp() override { End(); }
  void GlyphFinished() override { End(); }
  void FontFileWrong() override { ReportWrongCode(); }

  bool drew = false;

 private:
  static std::array<double, 3> Point(const ShxPen& p) { return {p.x, p.y, 0}; }
  void End() {
    if (!running_) return;
    acedCommand({{RTSTR, HostString()}});
    running_ = false;
  }
  HostString command_;
  bool running_ = false;
};

// Looks the font up as its name followed by ".SHX" on the host's search path.
ShxFontSlot::Opener FontOpener(const HostString& name, bool big) {
  return [name, big]() -> std::optional<ShxFont> {
    HostString found;
    if (acedFindFile(name + HostFromUtf8(".SHX"), found) != RTNORM) return std::nullopt;
    std::vector<std::uint8_t> bytes;
    if (!win::ReadWholeFile(HostToUtf8(found), bytes)) return std::nullopt;
    return big ? ShxFont::LoadBig(std::move(bytes)) : ShxFont::LoadNormal(std::move(bytes));
  };
}

void ReportUnreadable(const char* before, const HostString& name) {
  acutPrintf(HostFromUtf8(before) + name + HostFromUtf8(".SHX' 读取错误!"));
}

}  // namespace

int rdshx(const ResBuf* args) {
  ArgReader in(args);
  HostString text, font, bigFont, mode;
  double point[3], height, widthFactor;
  if (!in.String(text) || !in.Point(point) || !in.Real(height) || !in.Real(widthFactor) ||
      !in.String(font) || !in.String(bigFont)) {
    return acedRetNil();
  }
  in.String(mode);
  const bool vertical = !in.AtEnd() && !in.Type(RTNIL);
  mode = HostUpper(mode);
  const bool commands = mode == HostFromUtf8("P") || mode == HostFromUtf8("L");

  PointsSink points;
  ShapeToCommands drawing(mode == HostFromUtf8("P") ? ".pline" : ".line");
  CShapeSink& sink = commands ? static_cast<CShapeSink&>(drawing) : points;
  ShxFontSlot normal(FontOpener(font, false));
  ShxFontSlot big = bigFont.empty() ? ShxFontSlot() : ShxFontSlot(FontOpener(bigFont, true));
  ShxPen pen{point[0], point[1]};
  const ShxTextEnd end = RenderShxText(HostToCp936(text), pen, height, widthFactor, normal, big, vertical, sink);
  sink.GlyphFinished();  // a text that ended inside a glyph leaves no command running
  if (end == ShxTextEnd::NormalFontUnreadable) ReportUnreadable("\n*** 字体文件 '", font);
  if (end == ShxTextEnd::BigFontUnreadable) ReportUnreadable("\n*** 中文字体文件 '", bigFont);
  // Whatever was drawn up to an early end stands. A pen back at its start answers
  // nil only when nothing was drawn: the strokes of an outline that closes on its
  // start are still answered.
  const bool drew = commands ? drawing.drew : !points.points.empty();
  if (!drew && pen.x == point[0] && pen.y == point[1]) return acedRetNil();

  const double endPoint[3] = {pen.x, pen.y, point[2]};
  if (commands) return acedRetPoint(endPoint), RTNORM;
  ChainBuilder list;
  list.AddPoint(endPoint, RTPOINT);
  for (const ShxPen& p : points.points) {
    const double xy[3] = {p.x, p.y, 0};
    list.AddPoint(xy, RTPOINT);
  }
  acedRetList(list.Head());
  return RTNORM;
}
