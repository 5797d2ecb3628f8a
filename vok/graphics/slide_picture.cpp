#include "vok/graphics/slide_picture.h"

#include <cstdlib>

namespace {

SlidePixel Add(SlidePixel a, SlidePixel d) { return {a.x + d.x, a.y + d.y}; }

// The polyline under construction and the finished items.
class ListBuilder {
 public:
  explicit ListBuilder(const SlideMapping& mapping) : mapping_(mapping) {}
  bool Open() const { return open_; }
  void Start() {
    Close();
    open_ = true;
  }
  void Add(SlidePixel p) { line_.push_back(mapping_.Map(p)); }
  void Close() {
    if (open_ && !line_.empty()) items_.push_back({SlideItem::Kind::Polyline, std::move(line_), 0});
    line_.clear();
    open_ = false;
  }
  void Item(SlideItem item) {
    Close();
    items_.push_back(std::move(item));
  }
  std::vector<SlideItem> Finish() {
    Close();
    return std::move(items_);
  }

 private:
  const SlideMapping& mapping_;
  bool open_ = false;
  std::vector<SlidePoint> line_;
  std::vector<SlideItem> items_;
};

class DrawBuilder {
 public:
  DrawBuilder(const SlideMapping& mapping, std::string_view command)
      : mapping_(mapping), command_(command) {}
  bool Running() const { return running_; }
  void Start() {
    End();
    steps_.push_back({SlideDrawStep::Kind::Command, command_, {}, 0});
    running_ = true;
  }
  void End() {
    if (running_) steps_.push_back({SlideDrawStep::Kind::Empty, {}, {}, 0});
    running_ = false;
  }
  void Point(SlidePixel p) { steps_.push_back({SlideDrawStep::Kind::Point, {}, mapping_.Map(p), 0}); }
  void Step(SlideDrawStep step) { steps_.push_back(std::move(step)); }
  std::vector<SlideDrawStep> Finish() {
    End();
    return std::move(steps_);
  }

 private:
  const SlideMapping& mapping_;
  std::string command_;
  bool running_ = false;
  std::vector<SlideDrawStep> steps_;
};

// The vector cases shared by both modes: a vector that meets the open line at
// its last point extends it, any other starts a new line (to point first).
template <typename Builder, typename AddPoint>
void Vector(Builder& b, AddPoint add, SlidePixel& last, SlidePixel from, SlidePixel to) {
  if (b.Open() && last == to) {
    add(from);
  } else if (b.Open() && last == from) {
    add(to);
  } else {
    b.Start();
    add(to);
    add(from);
  }
  last = from;
}

}  // namespace

SlideMapping MapSlideToView(const Slide& slide, double viewSize, double centreX, double centreY) {
  SlideMapping m;
  m.scale = viewSize / slide.height;
  m.x0 = centreX - slide.width * m.scale / 2;
  m.y0 = centreY - viewSize / 2;
  return m;
}

std::vector<SlideItem> SlideListItems(const Slide& slide, const SlideMapping& mapping) {
  ListBuilder b(mapping);
  SlidePixel last;
  auto add = [&](SlidePixel p) { b.Add(p); };
  for (const SlideRecord& r : slide.records) {
    switch (r.kind) {
      case SlideRecord::Kind::Vector:
        Vector(b, add, last, r.from, r.to);
        break;
      case SlideRecord::Kind::OffsetVector:
        if (!b.Open()) {
          b.Start();
          b.Add(last);
        }
        last = Add(last, r.delta);
        b.Add(last);
        break;
      case SlideRecord::Kind::CommonEndpoint:
        b.Start();
        b.Add(Add(last, r.delta2));
        last = Add(last, r.delta);
        b.Add(last);
        break;
      case SlideRecord::Kind::Colour:
        b.Item({SlideItem::Kind::Colour, {}, r.colour});
        break;
      case SlideRecord::Kind::Fill: {
        if (r.count == 0) {
          b.Close();
          break;
        }
        SlideItem solid{SlideItem::Kind::Solid, {}, 0};
        // A vertex whose x is 0 is the filler corner of a triangle, not a corner.
        for (std::size_t i = 0; i < r.vertices.size() && i < 4; ++i) {
          if (r.vertices[i].x == 0) continue;
          solid.points.push_back(mapping.Map({r.vertices[i].x, std::abs(r.vertices[i].y)}));
        }
        b.Item(std::move(solid));
        break;
      }
    }
  }
  return b.Finish();
}

std::vector<SlideDrawStep> SlideDrawSteps(const Slide& slide, const SlideMapping& mapping,
                                          std::string_view command) {
  DrawBuilder b(mapping, command);
  SlidePixel last;
  struct Adapter {
    DrawBuilder& b;
    bool Open() const { return b.Running(); }
    void Start() { b.Start(); }
  } view{b};
  auto add = [&](SlidePixel p) { b.Point(p); };
  for (const SlideRecord& r : slide.records) {
    switch (r.kind) {
      case SlideRecord::Kind::Vector:
        Vector(view, add, last, r.from, r.to);
        break;
      case SlideRecord::Kind::OffsetVector:
        if (!b.Running()) {
          b.Start();
          b.Point(last);
        }
        last = Add(last, r.delta);
        b.Point(last);
        break;
      case SlideRecord::Kind::CommonEndpoint:
        b.Start();
        b.Point(Add(last, r.delta2));
        last = Add(last, r.delta);
        b.Point(last);
        break;
      case SlideRecord::Kind::Colour:
        b.Step({SlideDrawStep::Kind::Colour, {}, {}, r.colour});
        break;
      case SlideRecord::Kind::Fill: {
        b.End();
        const auto& v = r.vertices;
        // A solid needs three corners; a fourth whose x is 0 is not a corner.
        if (v.size() < 3) break;
        b.Step({SlideDrawStep::Kind::Command, ".solid", {}, 0});
        b.Point(v[0]);
        b.Point(v[1]);
        b.Point({v[2].x, std::abs(v[2].y)});
        if (r.count > 3 && v.size() > 3 && v[3].x != 0) {
          b.Point({v[3].x, std::abs(v[3].y)});
          b.Step({SlideDrawStep::Kind::Empty, {}, {}, 0});
        } else {
          b.Step({SlideDrawStep::Kind::Empty, {}, {}, 0});
          b.Step({SlideDrawStep::Kind::Empty, {}, {}, 0});
        }
        break;
      }
    }
  }
  return b.Finish();
}
