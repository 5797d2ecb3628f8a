// The product's own data on entities, as the host's extended data of a
// registered application.
#include "platform/host/database/entities.h"
#include "vok/entities/lisp_functions.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/entity_cursor.h"

namespace {

bool IsBrace(const ACHAR* text) {
  return text && (text[0] == '{' || text[0] == '}') && text[1] == 0;
}

// The extended-data record of one LISP value; false for a type extended data
// cannot hold.
bool AddRecord(ChainBuilder& records, const ResBuf& value, short pointCode) {
  switch (value.type) {
    case RTREAL: records.Add(1040)->value.real = value.value.real; return true;
    case RTPOINT:
    case RT3DPOINT: {
      ResBuf* point = records.Add(pointCode);
      point->value.point[0] = value.value.point[0];
      point->value.point[1] = value.value.point[1];
      point->value.point[2] = value.type == RT3DPOINT ? value.value.point[2] : 0;
      return true;
    }
    case RTSHORT: records.Add(1070)->value.integer = value.value.integer; return true;
    case RTSTR: SetString(records.Add(IsBrace(value.value.string) ? 1002 : 1000), value.value.string); return true;
    default: return false;
  }
}

int AttachXdata(const ResBuf* args, short pointCode) {
  EntityCursor& c = TheEntityCursor();
  ArgReader in(args);
  AdsName entity;
  if (in.Name(entity)) c.current = entity;
  HostString application;
  if (!in.String(application)) return acedRetNil();
  ChainBuilder records;
  records.Add(-3);
  SetString(records.Add(1001), application);
  for (const ResBuf* value = in.Current(); value; value = value->next)
    if (!AddRecord(records, *value, pointCode)) return acedRetNil();
  // Registered only once the values are known to fit, so a refused call leaves
  // no application behind; an application registered before is accepted.
  acdbRegApp(application);
  if (!LoadCursorList()) return acedRetNil();

  const ResBuf* layerRecord = FindItem(c.data, 8);
  HostString layer = layerRecord && layerRecord->value.string ? layerRecord->value.string : HostString();
  bool locked = LayerIsLocked(layer);
  if (locked) UnlockLayer(layer);
  c.readPosition = c.data;

  ResBuf* last = c.data;
  while (last->next) last = last->next;
  last->next = records.Release();
  int status = acdbEntMod(c.data);
  acutRelRb(last->next);
  last->next = nullptr;
  if (locked) LockLayer(layer);
  return RetBool(status == RTNORM);
}

// A record of extended data as LISP receives it: the usual values plain, every
// other record with its group code.
ResBuf* AnswerRecord(const ResBuf& record) {
  ResBuf* item = CopyItem(&record);  // each new type keeps the value's storage
  if (record.type == 1000 || record.type == 1002) item->type = RTSTR;
  else if (record.type >= 1010 && record.type <= 1013) item->type = RT3DPOINT;
  else if (record.type == 1040) item->type = RTREAL;
  else if (record.type == 1070) item->type = RTSHORT;
  return item;
}

}  // namespace

int xdin(const ResBuf* args) { return AttachXdata(args, 1010); }
int xdin1(const ResBuf* args) { return AttachXdata(args, 1011); }
int xdin2(const ResBuf* args) { return AttachXdata(args, 1012); }
int xdin3(const ResBuf* args) { return AttachXdata(args, 1013); }

int xdout(const ResBuf* args) {
  EntityCursor& c = TheEntityCursor();
  ArgReader in(args);
  AdsName entity;
  if (in.Name(entity)) c.current = entity;
  HostString application;
  if (!in.String(application) || !in.AtEnd()) return acedRetNil();
  ChainBuilder apps;
  apps.AddString(application);
  if (!LoadCursorList(apps.Head())) return acedRetNil();
  const ResBuf* marker = c.data;
  while (marker && marker->type != -3) marker = marker->next;
  if (!marker) return acedRetNil();
  const ResBuf* start = marker->next;
  if (start && application != HostFromUtf8("*")) start = start->next;
  // The answer is built apart: the cursor's list keeps its group codes for socas.
  ChainBuilder answer;
  for (const ResBuf* r = start; r; r = r->next) answer.Append(AnswerRecord(*r));
  if (!answer.Head()) return acedRetNil();
  return acedRetList(answer.Head());
}
