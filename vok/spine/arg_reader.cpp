/*
 * Reads typed values off a LISP argument chain and builds replies to LISP. Each ArgReader read
 * checks the element under at_ and moves past it only on success. The integer reads fall back to
 * reals through TruncateReal. SkipElement steps over a whole nested list or dotted pair, and
 * ElementsLeft repeats it on a copy to count.
 */
#include "vok/spine/arg_reader.h"

#include <cmath>
#include <limits>

namespace {

// A real taken as an integer is truncated toward zero; outside [lo, hi] (or NaN) it
// is refused rather than wrapped.
bool TruncateReal(double v, double lo, double hi, double& out) {
  // The open bounds accept any fraction that truncates into range: for a short, 32767.9 gives
  // 32767 and -32768.5 gives -32768, while 32768.0 is refused. Every comparison with NaN is false,
  // so NaN is refused too.
  if (!(v > lo - 1.0 && v < hi + 1.0)) return false;
  out = std::trunc(v);
  return true;
}

// A dotted pair's dot item stands between its two values when a list end
// follows them; otherwise it is the pair's closing item.
bool ClosesDottedPair(const ResBuf* rb) {
  return rb->type == RTDOTE && !(rb->next && rb->next->next && rb->next->next->type == RTLE);
}

}  // namespace

bool ArgReader::StrictInt(short& out) {
  if (!at_ || at_->type != RTSHORT) return false;
  out = at_->value.integer;
  at_ = at_->next;
  return true;
}

bool ArgReader::StrictLong(std::int32_t& out) {
  if (!at_ || (at_->type != RTSHORT && at_->type != RTLONG)) return false;
  out = at_->type == RTSHORT ? at_->value.integer : at_->value.longInt;
  at_ = at_->next;
  return true;
}

bool ArgReader::Int(short& out) {
  // An exact short is tried first; only a real goes on to the truncation.
  if (StrictInt(out)) return true;
  double v;
  if (!at_ || at_->type != RTREAL ||
      !TruncateReal(at_->value.real, std::numeric_limits<short>::min(), std::numeric_limits<short>::max(), v))
    return false;
  out = static_cast<short>(v);
  at_ = at_->next;
  return true;
}

bool ArgReader::Long(std::int32_t& out) {
  if (StrictLong(out)) return true;
  double v;
  if (!at_ || at_->type != RTREAL ||
      !TruncateReal(at_->value.real, std::numeric_limits<std::int32_t>::min(),
                    std::numeric_limits<std::int32_t>::max(), v))
    return false;
  out = static_cast<std::int32_t>(v);
  at_ = at_->next;
  return true;
}

bool ArgReader::Real(double& out) {
  if (!at_) return false;
  switch (at_->type) {
    case RTREAL: out = at_->value.real; break;
    case RTSHORT: out = at_->value.integer; break;
    case RTLONG: out = at_->value.longInt; break;
    default: return false;
  }
  at_ = at_->next;
  return true;
}

bool ArgReader::Clamped(int lo, int hi, int& out) {
  // A copy reads the value, because Real has already moved on by the time a NaN is found; this
  // reader then stays unmoved. With lo 0 and hi 10, 12.7 gives 10, -0.5 gives 0 and 3.9 truncates
  // to 3.
  ArgReader probe = *this;
  double v;
  if (!probe.Real(v) || std::isnan(v)) return false;
  out = v <= lo ? lo : v >= hi ? hi : static_cast<int>(v);
  *this = probe;
  return true;
}

bool ArgReader::Point(double out[3]) {
  if (!at_ || (at_->type != RTPOINT && at_->type != RT3DPOINT)) return false;
  out[0] = at_->value.point[0];
  out[1] = at_->value.point[1];
  out[2] = at_->type == RT3DPOINT ? at_->value.point[2] : 0.0;
  at_ = at_->next;
  return true;
}

bool ArgReader::String(HostString& out) {
  if (!at_ || at_->type != RTSTR) return false;
  // A string item with no text reads as an empty string.
  out = at_->value.string ? at_->value.string : HostString();
  at_ = at_->next;
  return true;
}

bool ArgReader::Name(AdsName& out, short type) {
  if (!at_ || at_->type != type) return false;
  out = at_->value.name;
  at_ = at_->next;
  return true;
}

bool ArgReader::Type(short type) {
  if (!at_ || at_->type != type) return false;
  at_ = at_->next;
  return true;
}

bool ArgReader::SkipElement() {
  if (AtListEnd()) return false;
  if (at_->type != RTLB) {
    at_ = at_->next;
    return true;
  }
  // Counts opening items and stops at the close that brings depth back to zero. For (1 (2) 3), the
  // inner close leaves depth at 1 and the outer close takes the reader past the whole list.
  int depth = 0;
  for (const ResBuf* rb = at_; rb; rb = rb->next) {
    if (rb->type == RTLB) ++depth;
    if ((rb->type == RTLE || ClosesDottedPair(rb)) && --depth == 0) {
      at_ = rb->next;
      return true;
    }
  }
  return false;
}

std::size_t ArgReader::ElementsLeft() const {
  // Walks a copy, so the reader itself does not move; counting stops at the first element
  // SkipElement refuses.
  ArgReader walk = *this;
  std::size_t count = 0;
  while (walk.SkipElement()) ++count;
  return count;
}

int ReturnListOfLists(ResBuf* chain) {
  int lists = 0;
  ResBuf* last = nullptr;
  // Counts top-level lists only and stops at the second. A chain that does not open with a list
  // keeps lists at 0 and goes out unchanged.
  if (chain && chain->type == RTLB) {
    int depth = 0;
    for (ResBuf* rb = chain; rb; rb = rb->next) {
      last = rb;
      if (rb->type == RTLB) {
        if (depth == 0 && ++lists == 2) break;
        ++depth;
      } else if (rb->type == RTLE) {
        --depth;
      }
    }
  }
  if (lists != 1) return acedRetList(chain);
  // One outer list: wrap it, linking the closing item behind the chain only for
  // the result call so the caller's chain stays as it was.
  ResBuf opener;
  opener.type = RTLB;
  opener.next = chain;
  ResBuf closer;
  closer.type = RTLE;
  // The wrapping items live on the stack, so the link to closer is undone before returning. Here
  // last is the chain's final item, because the loop breaks only on a second list.
  last->next = &closer;
  int status = acedRetList(&opener);
  last->next = nullptr;
  return status;
}

int ReturnStringsOrNil(const std::vector<HostString>& texts) {
  if (texts.empty()) return acedRetNil();
  ChainBuilder chain;
  for (const HostString& text : texts) chain.AddString(text);
  return acedRetList(chain.Head());
}
