#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <variant>

#include "platform/host/text.h"

// Type codes of result-buffer items; codes below 5000 are DXF group codes.
enum : short {
  RTNONE = 5000,
  RTREAL = 5001,
  RTPOINT = 5002,
  RTSHORT = 5003,
  RTANG = 5004,
  RTSTR = 5005,
  RTENAME = 5006,
  RTPICKS = 5007,
  RTORINT = 5008,
  RT3DPOINT = 5009,
  RTLONG = 5010,
  RTVOID = 5014,
  RTLB = 5016,
  RTLE = 5017,
  RTDOTE = 5018,
  RTNIL = 5019,
  RTDXF0 = 5020,
  RTT = 5021,
};

// Status codes of host calls and native functions.
enum : int {
  RTNORM = 5100,
  RTERROR = -5001,
  RTCAN = -5002,
  RTREJ = -5003,
  RTFAIL = -5004,
  RTKWORD = -5005,
};

// An entity or selection-set name. The host fills both words; their meaning is
// the host's own (document, generation and index).
struct AdsName {
  std::int64_t id[2] = {0, 0};
  bool operator==(const AdsName&) const = default;
};

using AdsPoint = double[3];

// One item of a LISP value chain. Strings are owned by the item and released
// with it; acutRelRb releases the whole chain from the given item on.
struct ResBuf {
  ResBuf* next = nullptr;
  short type = RTNONE;
  union Value {
    double real;
    double point[3];
    short integer;
    std::int32_t longInt;
    ACHAR* string;
    AdsName name;
  } value{};
};

// The item's storage class for a DXF group code (or RT code): which union member
// holds its value.
enum class ValueClass { None, Real, Point, Short, Long, String, Name };
HOST_API ValueClass ValueClassOf(short type);

HOST_API ResBuf* acutNewRb(short type);
HOST_API void acutRelRb(ResBuf* chain);
HOST_API ResBuf* CopyChain(const ResBuf* chain);
HOST_API ResBuf* CopyItem(const ResBuf* item);
HOST_API void SetString(ResBuf* item, HostStringView text);
// Frees what an item outside a chain owns (its text), as after acedGetVar.
HOST_API void ReleaseValue(ResBuf& item);

// One element for acutBuildList: a type code and its value.
struct RbItem {
  short type;
  std::variant<std::monostate, double, int, HostString, AdsName, std::array<double, 3>> value;
};

// Builds a chain from typed items, as the host's list builder does (nullptr for
// an empty list).
HOST_API ResBuf* acutBuildList(std::initializer_list<RbItem> items);

// Appends to a chain kept as head and tail; the chain owns what is appended.
class HOST_API ChainBuilder {
 public:
  ChainBuilder() = default;
  ChainBuilder(const ChainBuilder&) = delete;
  ChainBuilder& operator=(const ChainBuilder&) = delete;
  ~ChainBuilder() { acutRelRb(head_); }

  ResBuf* Add(short type);
  void AddReal(double v);
  void AddInt(short v);
  void AddLong(std::int32_t v);
  void AddString(HostStringView v);
  void AddPoint(const double p[3], short type = RT3DPOINT);
  void AddName(const AdsName& n, short type = RTENAME);
  void Append(ResBuf* chain);  // takes ownership
  void OpenList() { Add(RTLB); }
  void CloseList() { Add(RTLE); }

  const ResBuf* Head() const { return head_; }
  ResBuf* Release();  // hands the chain to the caller

 private:
  ResBuf* head_ = nullptr;
  ResBuf* tail_ = nullptr;
};
