/*
 * Implements result-buffer chains. ValueClassOf maps a type code to the union member that holds
 * its value, and allocation, copying and release all consult it. A string item owns a heap ACHAR
 * array, which acutRelRb, SetString and ReleaseValue free. ChainBuilder keeps head and tail,
 * appends single items or whole chains, and its destructor releases whatever Release has not
 * handed out.
 */
#include "platform/host/resbuf.h"

#include <cstring>

ValueClass ValueClassOf(short type) {
  switch (type) {
    case RTREAL:
    case RTANG:
    case RTORINT:
      return ValueClass::Real;
    case RTPOINT:
    case RT3DPOINT:
      return ValueClass::Point;
    case RTSHORT:
      return ValueClass::Short;
    case RTLONG:
      return ValueClass::Long;
    case RTSTR:
      return ValueClass::String;
    case RTENAME:
    case RTPICKS:
      return ValueClass::Name;
    default:
      break;
  }
  // RTDXF0 is above 5000, so it is tested before the cut below. Other RT codes not listed above,
  // such as RTLB or RTNIL, hold no value.
  if (type == RTDXF0) return ValueClass::String;
  if (type >= 5000) return ValueClass::None;
  // DXF group codes, by the ranges the drawing format gives them.
  auto in = [type](int lo, int hi) { return type >= lo && type <= hi; };
  // -3 marks extended data and -5 reactors, without values; -4 is a filter operator text.
  if (type == -3 || type == -5) return ValueClass::None;
  if (in(-2, -1) || in(330, 369) || in(390, 399)) return ValueClass::Name;
  if (in(10, 17) || in(110, 112) || in(210, 210) || in(1010, 1013)) return ValueClass::Point;
  if (in(38, 59) || in(140, 149) || in(460, 469) || in(1040, 1059)) return ValueClass::Real;
  if (in(60, 79) || in(170, 179) || in(270, 299) || in(370, 389) || in(400, 409) || in(1060, 1070))
    return ValueClass::Short;
  if (in(90, 99) || in(420, 429) || in(440, 459) || in(1071, 1071)) return ValueClass::Long;
  // Codes in no range above hold text: group codes 0 to 9, for instance, and 1000 to 1009.
  return ValueClass::String;
}

ResBuf* acutNewRb(short type) {
  auto* rb = new ResBuf;
  rb->type = type;
  return rb;
}

void acutRelRb(ResBuf* chain) {
  while (chain) {
    ResBuf* next = chain->next;
    if (ValueClassOf(chain->type) == ValueClass::String) delete[] chain->value.string;
    delete chain;
    chain = next;
  }
}

void SetString(ResBuf* item, HostStringView text) {
  // Any existing text is freed first, so a string item's pointer must be null or owned.
  if (ValueClassOf(item->type) == ValueClass::String) delete[] item->value.string;
  auto* copy = new ACHAR[text.size() + 1];
  std::copy(text.begin(), text.end(), copy);
  // The terminator makes value.string a C string, and an empty view gives a one-element array
  // holding 0.
  copy[text.size()] = 0;
  item->value.string = copy;
}

ResBuf* CopyItem(const ResBuf* item) {
  ResBuf* copy = acutNewRb(item->type);
  if (ValueClassOf(item->type) == ValueClass::String) {
    // Set to null because SetString would otherwise free whatever the pointer holds.
    copy->value.string = nullptr;
    // Null source text copies as an empty string, so a copied string item never holds null.
    SetString(copy, item->value.string ? HostStringView(item->value.string) : HostStringView());
  } else {
    // Non-string values, names and points included, are copied bitwise.
    copy->value = item->value;
  }
  return copy;
}

ResBuf* CopyChain(const ResBuf* chain) {
  ChainBuilder out;
  for (; chain; chain = chain->next) out.Append(CopyItem(chain));
  return out.Release();
}

ResBuf* acutBuildList(std::initializer_list<RbItem> items) {
  ChainBuilder out;
  for (const RbItem& item : items) {
    ResBuf* rb = out.Add(item.type);
    // A value of an alternative the code's class does not take leaves the value as acutNewRb made
    // it.
    switch (ValueClassOf(item.type)) {
      case ValueClass::Real:
        if (auto* v = std::get_if<double>(&item.value)) rb->value.real = *v;
        // An int given for a real code converts: {RTREAL, 3} holds 3.0.
        if (auto* v = std::get_if<int>(&item.value)) rb->value.real = *v;
        break;
      case ValueClass::Point:
        if (auto* v = std::get_if<std::array<double, 3>>(&item.value))
          std::memcpy(rb->value.point, v->data(), sizeof rb->value.point);
        break;
      case ValueClass::Short:
        if (auto* v = std::get_if<int>(&item.value)) rb->value.integer = static_cast<short>(*v);
        break;
      case ValueClass::Long:
        if (auto* v = std::get_if<int>(&item.value)) rb->value.longInt = *v;
        break;
      case ValueClass::String:
        // A string code with no HostString value gets empty text, not null.
        SetString(rb, std::holds_alternative<HostString>(item.value) ? HostStringView(std::get<HostString>(item.value))
                                                                     : HostStringView());
        break;
      case ValueClass::Name:
        if (auto* v = std::get_if<AdsName>(&item.value)) rb->value.name = *v;
        break;
      case ValueClass::None:
        break;
    }
  }
  return out.Release();
}

ResBuf* ChainBuilder::Add(short type) {
  ResBuf* rb = acutNewRb(type);
  // String items start with owned empty text, so later SetString calls and releases always find a
  // valid pointer.
  if (ValueClassOf(type) == ValueClass::String) SetString(rb, {});
  Append(rb);
  return rb;
}

void ChainBuilder::Append(ResBuf* chain) {
  // Null is ignored, so appending an empty chain changes nothing.
  if (!chain) return;
  if (tail_)
    tail_->next = chain;
  else
    head_ = chain;
  tail_ = chain;
  while (tail_->next) tail_ = tail_->next;
}

void ChainBuilder::AddReal(double v) { Add(RTREAL)->value.real = v; }
void ChainBuilder::AddInt(short v) { Add(RTSHORT)->value.integer = v; }
void ChainBuilder::AddLong(std::int32_t v) { Add(RTLONG)->value.longInt = v; }
// SetString frees the empty text that Add allocated before copying v.
void ChainBuilder::AddString(HostStringView v) { SetString(Add(RTSTR), v); }

void ChainBuilder::AddPoint(const double p[3], short type) {
  std::memcpy(Add(type)->value.point, p, sizeof(double) * 3);
}

void ChainBuilder::AddName(const AdsName& n, short type) { Add(type)->value.name = n; }

ResBuf* ChainBuilder::Release() {
  ResBuf* head = head_;
  // Clearing both pointers makes the destructor free nothing afterwards; the caller now owns the
  // chain.
  head_ = tail_ = nullptr;
  return head;
}

void ReleaseValue(ResBuf& item) {
  if (ValueClassOf(item.type) == ValueClass::String) delete[] item.value.string;
  // Resetting to RTNONE means a second call frees nothing.
  item.type = RTNONE;
  item.value = {};
}
