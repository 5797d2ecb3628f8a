// Reading and writing single groups of the entity cursor's data list.
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "platform/host/commands/commands.h"
#include "platform/host/database/entities.h"
#include "vok/entities/lisp_functions.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/coordinate_systems.h"
#include "vok/spine/entity_cursor.h"

namespace {

// Value that marks positional writing in place of a modlwt count.
constexpr std::int32_t kPositional = -900;
constexpr std::int32_t kUnlock = -1000;

// Where a read looks for its group: socas from the start of the data list,
// soclw and soclw0 from the read position (which moves past the group found);
// soclw0 answers a point with z zeroed.
enum class ReadMode { FromStart, FromPosition, FromPositionFlat };
// modent looks for each group from the start of the data list; modlwt takes a
// count and looks for each group after the one written before.
enum class WriteMode { FromStart, AfterLastWritten };
enum class WriteAnswer { Nil, True, One };

bool IsPointCode(int code) { return code >= 10 && code <= 18; }
bool IsAngleCode(int code) { return code >= 50 && code <= 58; }

bool ReadCode(ArgReader& in, short& code) {
  const ResBuf* item = in.Current();
  if (!in.Type(RTSHORT)) return false;
  code = item->value.integer;
  return true;
}

// The system a point group of the current entity is stored in: the world for a
// dimension's points other than 11, the entity's own otherwise.
ResBuf GroupTransformSource(int code) {
  if (ItemText(TheEntityCursor().data, 0) == HostFromUtf8("DIMENSION") && code != 11)
    return SystemArgument(CoordinateSystem::World);
  return EntitySystem(TheEntityCursor().current);
}

void ConvertPoint(const double point[3], const ResBuf& from, const ResBuf& to, double result[3]) {
  TransPoint(point, from, to, result);
  if (std::fabs(result[2]) < 1e-9) result[2] = 0;
}

// The value of a record as answered to LISP, as a new item.
ResBuf* AnswerItem(ResBuf& record, ReadMode mode) {
  const EntityCursor& c = TheEntityCursor();
  const int code = record.type;
  switch (ValueClassOf(record.type)) {
    case ValueClass::String: {
      if (code == 2 || code == 7 || code == 8) SetString(&record, HostUpper(record.value.string));
      ResBuf* item = acutNewRb(RTSTR);
      SetString(item, record.value.string ? HostStringView(record.value.string) : HostStringView());
      return item;
    }
    case ValueClass::Point: {
      ResBuf* item = acutNewRb(RT3DPOINT);
      // The z is zeroed in the data list itself, so that a following modent
      // flattens the entity.
      if (mode == ReadMode::FromPositionFlat) record.value.point[2] = 0;
      const double* point = record.value.point;
      if (c.ucs && IsPointCode(code))
        ConvertPoint(point, GroupTransformSource(code), SystemArgument(CoordinateSystem::Ucs), item->value.point);
      else for (int i = 0; i < 3; ++i) item->value.point[i] = point[i];
      return item;
    }
    case ValueClass::Real: {
      ResBuf* item = acutNewRb(RTREAL);
      item->value.real = record.value.real;
      if (c.ucs && IsAngleCode(code) &&
          (mode != ReadMode::FromStart || ItemText(TheEntityCursor().data, 0) != HostFromUtf8("MTEXT")))
        item->value.real = AngleToUcs(record.value.real);
      return item;
    }
    case ValueClass::Short: {
      ResBuf* item = acutNewRb(RTSHORT);
      item->value.integer = record.value.integer;
      return item;
    }
    case ValueClass::Long: {
      ResBuf* item = acutNewRb(RTLONG);
      item->value.longInt = record.value.longInt;
      return item;
    }
    case ValueClass::Name: {
      ResBuf* item = acutNewRb(RTENAME);
      item->value.name = record.value.name;
      return item;
    }
    case ValueClass::None: break;
  }
  return nullptr;
}

int AnswerSingle(const ResBuf& item) {
  switch (item.type) {
    case RTSTR: return acedRetStr(item.value.string);
    case RT3DPOINT: return acedRetPoint(item.value.point);
    case RTREAL: return acedRetReal(item.value.real);
    case RTSHORT: return acedRetInt(item.value.integer);
    case RTLONG: return acedRetInt(item.value.longInt);
    case RTENAME: return acedRetName(item.value.name, RTENAME);
    default: return acedRetNil();
  }
}

int ReadEntityGroup(ReadMode mode, const ResBuf* args) {
  EntityCursor& c = TheEntityCursor();
  ArgReader in(args);
  short code = 0, stop = 0;
  if (!ReadCode(in, code) || !c.data) return acedRetNil();
  bool hasStop = ReadCode(in, stop);
  ResBuf* found = nullptr;
  int count = 0;
  for (ResBuf* r = mode == ReadMode::FromStart ? c.data : c.readPosition; r; r = r->next) {
    ++count;
    if (r->type == code || (hasStop && r->type == stop)) {
      found = r;
      break;
    }
  }
  if (mode != ReadMode::FromStart) c.readPosition = found ? found->next : nullptr;
  if (!found) return acedRetNil();
  ResBuf* value = AnswerItem(*found, mode);
  if (!value) return acedRetNil();
  if (!hasStop) {
    int status = AnswerSingle(*value);
    acutRelRb(value);
    return status;
  }
  ChainBuilder answer;
  answer.AddLong(count);
  answer.AddInt(found->type);
  answer.Append(value);
  acedRetList(answer.Head());
  return RTNORM;
}

// Whether a LISP value may be stored into a group with the given code: the value's
// type must suit the group's class (integers as reals, reals truncated as integers).
bool ValueSuits(short code, const ResBuf& value) {
  const bool number = IsNumberItem(&value);
  switch (ValueClassOf(code)) {
    case ValueClass::String: return value.type == RTSTR;
    case ValueClass::Point: return IsPointItem(&value);
    case ValueClass::Real: return number;
    case ValueClass::Short:
    case ValueClass::Long: {
      if (!number) return false;
      const double v = std::trunc(NumberOf(&value));
      double limit = ValueClassOf(code) == ValueClass::Short ? 32767 : std::numeric_limits<std::int32_t>::max();
      return v >= -limit - 1 && v <= limit;
    }
    case ValueClass::Name: return value.type == RTENAME;
    case ValueClass::None: return false;
  }
  return false;
}

// A value that does not suit a text, name or point group refuses the whole
// write; one that does not suit a real or integer group leaves that group as it is.
bool RefusesWrite(short code, const ResBuf& value) {
  const ValueClass kind = ValueClassOf(code);
  const bool numeric = kind == ValueClass::Real || kind == ValueClass::Short || kind == ValueClass::Long;
  return !numeric && !ValueSuits(code, value);
}

double NumberOf(const ResBuf& value) {
  if (value.type == RTREAL) return value.value.real;
  return value.type == RTLONG ? value.value.longInt : value.value.integer;
}

// Stores a checked value into a record of the same class, converting points and
// angles from the UCS while the switch is on. Texts are copied.
void StoreValue(ResBuf& record, const ResBuf& value, bool convert) {
  const EntityCursor& c = TheEntityCursor();
  switch (ValueClassOf(record.type)) {
    case ValueClass::String: SetString(&record, value.value.string); return;
    case ValueClass::Real:
      record.value.real = NumberOf(value);
      if (convert && c.ucs && IsAngleCode(record.type)) record.value.real = AngleFromUcs(record.value.real);
      return;
    case ValueClass::Short: record.value.integer = static_cast<short>(std::trunc(NumberOf(value))); return;
    case ValueClass::Long: record.value.longInt = static_cast<std::int32_t>(std::trunc(NumberOf(value))); return;
    case ValueClass::Point: {
      double point[3] = {value.value.point[0], value.value.point[1], value.type == RT3DPOINT ? value.value.point[2] : 0};
      if (convert && c.ucs && IsPointCode(record.type))
        ConvertPoint(point, SystemArgument(CoordinateSystem::Ucs), GroupTransformSource(record.type),
                     record.value.point);
      else for (int i = 0; i < 3; ++i) record.value.point[i] = point[i];
      return;
    }
    case ValueClass::Name: record.value.name = value.value.name; return;
    case ValueClass::None: return;
  }
}

struct Pair {
  short code;
  const ResBuf* value;
};

// Texts written into the data list go back to their old content after the host
// call: the list keeps showing what was read.
struct KeptText {
  ResBuf* record;
  HostString text;
};

void Keep(std::vector<KeptText>& kept, ResBuf& record) {
  if (ValueClassOf(record.type) == ValueClass::String)
    kept.push_back({&record, record.value.string ? HostString(record.value.string) : HostString()});
}

ResBuf* FindAfter(ResBuf* from, short code, std::int32_t& count) {
  ResBuf* found = FindItem(from, code);
  while (found && count > 1) {
    --count;
    found = FindItem(found->next, code);
  }
  return found;
}

// Writing by code. False when a value refuses the write (nothing written).
bool WriteByCode(WriteMode mode, std::int32_t count, const std::vector<Pair>& pairs, std::vector<KeptText>& kept,
                 ResBuf*& thickness) {
  EntityCursor& c = TheEntityCursor();
  for (const Pair& p : pairs)
    if (RefusesWrite(p.code, *p.value)) return false;
  ResBuf* from = c.data;
  for (const Pair& p : pairs) {
    ResBuf* found = from ? FindAfter(from, p.code, count) : nullptr;
    ResBuf* next = nullptr;
    const bool suits = ValueSuits(p.code, *p.value);
    if (found) {
      if (suits) {
        Keep(kept, *found);
        StoreValue(*found, *p.value, true);
      }
      next = found->next;
    } else if (suits && p.code == 39 && !thickness) {
      thickness = acutNewRb(39);
      StoreValue(*thickness, *p.value, false);
    } else if (suits && (p.code == 6 || p.code == 62)) {
      if (ResBuf* layer = FindItem(c.data, 8)) {
        ResBuf* inserted = acutNewRb(p.code);
        StoreValue(*inserted, *p.value, false);
        inserted->next = layer->next;
        layer->next = inserted;
        next = inserted;
      }
    }
    from = mode == WriteMode::FromStart ? c.data : next;
  }
  return true;
}

// Writing by position: each position counts from the record after the last
// written (the first from the list's start); 0 or a position past the end ends.
bool WriteByPosition(const std::vector<Pair>& pairs, std::vector<KeptText>& kept, bool dryRun) {
  ResBuf* from = TheEntityCursor().data;
  for (const Pair& p : pairs) {
    if (p.code <= 0) break;
    ResBuf* record = from;
    for (int k = 1; record && k < p.code; ++k) record = record->next;
    if (!record) break;
    if (dryRun) {
      if (RefusesWrite(record->type, *p.value)) return false;
    } else if (ValueSuits(record->type, *p.value)) {
      Keep(kept, *record);
      StoreValue(*record, *p.value, false);
    }
    from = record->next;
  }
  return true;
}

int WriteEntityGroups(WriteMode mode, const ResBuf* args) {
  EntityCursor& c = TheEntityCursor();
  if (!c.data || !args) return acedRetNil();
  ArgReader in(args);
  bool unlock = false;
  std::int32_t first = 0;
  if (ArgReader probe(args); probe.Long(first) && first <= kUnlock) {
    unlock = first == kUnlock;
    in.Skip();
  }
  std::int32_t count = 0;
  if (mode == WriteMode::AfterLastWritten && !in.Long(count)) return acedRetNil();
  std::vector<Pair> pairs;
  for (const ResBuf* at = in.Current(); at && at->next && at->type == RTSHORT && at->value.integer != 0;
       at = at->next->next)
    pairs.push_back({at->value.integer, at->next});

  std::vector<KeptText> kept;
  ResBuf* thickness = nullptr;
  if (count == kPositional) {
    if (!WriteByPosition(pairs, kept, true)) return acedRetNil();
    WriteByPosition(pairs, kept, false);
  } else if (!WriteByCode(mode, count, pairs, kept, thickness)) {
    return acedRetNil();
  }

  ResBuf* handed = c.data;
  if (thickness) {
    thickness->next = c.data;
    handed = thickness;
  }
  WriteAnswer answer = WriteAnswer::Nil;
  bool relock = false;
  HostString layer;
  if (const ResBuf* l = FindItem(c.data, 8); l && l->value.string) layer = l->value.string;
  if (acdbEntMod(handed) == RTNORM) {
    answer = WriteAnswer::True;
  } else if (LayerIsLocked(layer)) {
    if (unlock) {
      UnlockLayer(layer);
      relock = true;
      if (acdbEntMod(handed) == RTNORM) answer = WriteAnswer::True;
    }
  } else {
    acedCommand({{RTSTR, HostFromUtf8(".regen")}});
    if (acdbEntMod(handed) == RTNORM) answer = WriteAnswer::One;
  }
  if (thickness) {
    thickness->next = nullptr;
    acutRelRb(thickness);
  }
  // Backwards, so a record written twice gets its first content back.
  for (auto k = kept.rbegin(); k != kept.rend(); ++k) SetString(k->record, k->text);
  if (relock) LockLayer(layer);
  if (answer == WriteAnswer::True) return acedRetT();
  if (answer == WriteAnswer::One) return acedRetInt(1);
  return acedRetNil();
}

}  // namespace

int socas(const ResBuf* args) { return ReadEntityGroup(ReadMode::FromStart, args); }
int soclw(const ResBuf* args) { return ReadEntityGroup(ReadMode::FromPosition, args); }
int soclw0(const ResBuf* args) { return ReadEntityGroup(ReadMode::FromPositionFlat, args); }
int modent(const ResBuf* args) { return WriteEntityGroups(WriteMode::FromStart, args); }
int modlwt(const ResBuf* args) { return WriteEntityGroups(WriteMode::AfterLastWritten, args); }
