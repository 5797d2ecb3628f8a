#include "vok/graphics/slide_picture.h"

#include <cstdlib>

namespace {

SlidePixel Add(SlidePixel a, SlidePixel d) { return {a.x + d.x, a.y + d.y}; }

// What the walk over a slide's records hands on: lines of points, colour
// changes and filled areas. The list answer and the drawing commands are its
// two sinks.
class SlideSink {
 public:
  virtual ~SlideSink() = default;
  // Whether a line is open that a vector may extend.
  virtual bool Open() const = 0;
  // Ends the open line, if any, and opens a new one.
  virtual void Start() = 0;
  virtual void Add(SlidePixel p) = 0;
  virtual void Colour(int colour) = 0;
  virtual void Fill(const SlideRecord& fill) = 0;
};

// A vector that meets the open line at its last point extends it, any other
// starts a new line (to point first).
void WalkSlide(const Slide& slide, SlideSink& sink) {
  SlidePixel last;
  for (const SlideRecord& r : slide.records) {
    switch (r.kind) {
      case SlideRecord::Kind::Vector:
        if (sink.Open() && last == r.to) {
          sink.Add(r.from);
        } else if (sink.Open() && last == r.from) {
          sink.Add(r.to);
        } else {
          sink.Start();
          sink.Add(r.to);
          sink.Add(r.from);
        }
        last = r.from;
        break;
      case SlideRecord::Kind::OffsetVector:
        if (!sink.Open()) {
          sink.Start();
          sink.Add(last);
        }
        last = Add(last, r.delta);
        sink.Add(last);
        break;
      case SlideRecord::Kind::CommonEndpoint:
        sink.Start();
        sink.Add(Add(last, r.delta2));
        last = Add(last, r.delta);
        sink.Add(last);
        break;
      case SlideRecord::Kind::Colour:
        sink.Colour(r.colour);
        break;
      case SlideRecord::Kind::Fill:
        sink.Fill(r);
        break;
    }
  }
}

// The polyline under construction and the finished items.
class ListBuilder : public SlideSink {
 public:
  explicit ListBuilder(const SlideMapping& mapping) : mapping_(mapping) {}
  bool Open() const override { return open_; }
  void Start() override {
    Close();
    open_ = true;
  }
  void Add(SlidePixel p) override { line_.push_back(mapping_.Map(p)); }
  void Colour(int colour) override { Item({SlideItem::Kind::Colour, {}, colour}); }
  void Fill(const SlideRecord& r) override {
    if (r.count == 0) {
      Close();
      return;
    }
    SlideItem solid{SlideItem::Kind::Solid, {}, 0};
    // A vertex whose x is 0 is the filler corner of a triangle, not a corner.
    for (std::size_t i = 0; i < r.vertices.size() && i < 4; ++i) {
      if (r.vertices[i].x == 0) continue;
      solid.points.push_back(mapping_.Map({r.vertices[i].x, std::abs(r.vertices[i].y)}));
    }
    Item(std::move(solid));
  }
  std::vector<SlideItem> Finish() {
    Close();
    return std::move(items_);
  }

 private:
  void Close() {
    if (open_ && !line_.empty()) items_.push_back({SlideItem::Kind::Polyline, std::move(line_), 0});
    line_.clear();
    open_ = false;
  }
  void Item(SlideItem item) {
    Close();
    items_.push_back(std::move(item));
  }

  const SlideMapping& mapping_;
  bool open_ = false;
  std::vector<SlidePoint> line_;
  std::vector<SlideItem> items_;
};

class DrawBuilder : public SlideSink {
 public:
  DrawBuilder(const SlideMapping& mapping, std::string_view command)
      : mapping_(mapping), command_(command) {}
  bool Open() const override { return running_; }
  void Start() override {
    End();
    steps_.push_back({SlideDrawStep::Kind::Command, command_, {}, 0});
    running_ = true;
  }
  void Add(SlidePixel p) override { steps_.push_back({SlideDrawStep::Kind::Point, {}, mapping_.Map(p), 0}); }
  void Colour(int colour) override { steps_.push_back({SlideDrawStep::Kind::Colour, {}, {}, colour}); }
  void Fill(const SlideRecord& r) override {
    End();
    const auto& v = r.vertices;
    // A solid needs three corners; a fourth whose x is 0 is not a corner.
    if (v.size() < 3) return;
    steps_.push_back({SlideDrawStep::Kind::Command, ".solid", {}, 0});
    Add(v[0]);
    Add(v[1]);
    Add({v[2].x, std::abs(v[2].y)});
    if (r.count > 3 && v.size() > 3 && v[3].x != 0) {
      Add({v[3].x, std::abs(v[3].y)});
      Empty();
    } else {
      Empty();
      Empty();
    }
  }
  std::vector<SlideDrawStep> Finish() {
    End();
    return std::move(steps_);
  }

 private:
  void Empty() { steps_.push_back({SlideDrawStep::Kind::Empty, {}, {}, 0}); }
  void End() {
    if (running_) Empty();
    running_ = false;
  }

  const SlideMapping& mapping_;
  std::string command_;
  bool running_ = false;
  std::vector<SlideDrawStep> steps_;
};

}  // namespace

SlideMapping MapSlideToView(const Slide& slide, double viewSize, double centreX, double centreY) {
  SlideMapping m;
  m.scale = viewSize / slide.height;
  m.x0 = centreX - slide.width * m.scale / 2;
  m.y0 = centreY - viewSize / 2;
  return m;
}

std::vector<SlideItem> SlideListItems(const Slide& slide, const SlideMapping& mapping) {
  ListBuilder list(mapping);
  WalkSlide(slide, list);
  return list.Finish();
}

std::vector<SlideDrawStep> SlideDrawSteps(const Slide& slide, const SlideMapping& mapping,
                                          std::string_view command) {
  DrawBuilder draw(mapping, command);
  WalkSlide(slide, draw);
  return draw.Finish();
}
