/*
 * Keeps the system variables in a table keyed by upper-cased name. Per-document variables hold an
 * initial value there, and Slot gives each document its own copy the first time it is read or
 * written. acedGetVar reads through HostGetStoredVar, which computes CDATE live, and then presents
 * TARGET, VIEWDIR and VIEWCTR in the UCS. acedSetVar and HostForceVar both write through Assign,
 * which checks the type class, notifies the editor before and after, and fails once for a name
 * marked by HostFailNextVarChange. A variable must be defined with HostDefineVar before it can be
 * read or set.
 */
#include "platform/host/views/sysvars.h"

#include <sys/time.h>

#include <ctime>
#include <map>
#include <set>

#include "platform/host/database/transforms.h"
#include "platform/host/documents/documents.h"
#include "platform/host/documents/editor.h"
#include "platform/host/host_control.h"
#include "platform/host/host_state.h"

namespace {

// The table owns value. HostDefineVar and ResetHostVariables release it.
struct Variable {
  ResBuf* value = nullptr;  // the value, or for a per-document variable its initial value
  bool perDocument = false;
  bool readOnly = false;
};

// Every caller upper-cases the name before lookup, so names match regardless of case.
std::map<HostString, Variable>& Variables() {
  static std::map<HostString, Variable> variables;
  return variables;
}

// Names whose next change must fail. Each mark is used up by one attempt in Assign.
std::set<HostString>& FailingChanges() {
  static std::set<HostString> names;
  return names;
}

// The item that holds the variable's value now (per document where kept so).
ResBuf* Slot(const HostString& key, Variable& var) {
  // A global variable, or any variable when no document is current, lives in the table entry
  // itself.
  if (!var.perDocument) return var.value;
  Document* doc = curDoc();
  if (!doc) return var.value;
  auto found = doc->variables.find(key);
  if (found != doc->variables.end()) return found->second;
  // On first touch the initial value is copied into the document. The document owns that copy
  // until ReleaseDocumentVariables frees it.
  ResBuf* copy = CopyItem(var.value);
  doc->variables[key] = copy;
  return copy;
}

// Two types match when they are equal, both numeric (short, long, real) or both points (2D or 3D).
// For example, an RTSHORT variable accepts an RTREAL value.
bool SameClass(short a, short b) {
  if (a == b) return true;
  auto numeric = [](short t) { return t == RTSHORT || t == RTLONG || t == RTREAL; };
  auto point = [](short t) { return t == RTPOINT || t == RT3DPOINT; };
  return (numeric(a) && numeric(b)) || (point(a) && point(b));
}

// A copy of the value in the slot's type: numbers keep the variable's own type.
ResBuf* ConvertedTo(short type, const ResBuf& value) {
  ResBuf* converted = CopyItem(&value);
  // Only the single item is kept, not any chain that follows it.
  converted->next = nullptr;
  if (type == converted->type) return converted;
  double number = converted->type == RTREAL    ? converted->value.real
                  : converted->type == RTSHORT ? converted->value.integer
                                               : converted->value.longInt;
  if (type == RTREAL) converted->value.real = number;
  // The cast truncates toward zero: 2.7 becomes 2 and -2.7 becomes -2.
  if (type == RTSHORT) converted->value.integer = static_cast<short>(number);
  if (type == RTLONG) converted->value.longInt = static_cast<std::int32_t>(number);
  // Between 2D and 3D points only z changes, and it is set to 0.
  if (type == RT3DPOINT || type == RTPOINT) converted->value.point[2] = 0;
  converted->type = type;
  return converted;
}

int Assign(const HostString& key, Variable& var, const ResBuf& value) {
  ResBuf* slot = Slot(key, var);
  // The type check comes before any notification, so a value of the wrong class raises no editor
  // events.
  if (!SameClass(slot->type, value.type)) return RTERROR;
  HostNotifyEditor(EditorEvent::SysVarWillChange, key);
  // erase returns 1 only when the name was marked. A failed change still sends will-change, then
  // changed with false.
  if (FailingChanges().erase(key)) {
    HostNotifyEditor(EditorEvent::SysVarChanged, key, false);
    return RTERROR;
  }
  ResBuf* converted = ConvertedTo(slot->type, value);
  // The slot is updated in place, not replaced, so the pointer held by the table or the document
  // stays valid. Its old contents are released first.
  ReleaseValue(*slot);
  slot->type = converted->type;
  slot->value = converted->value;
  converted->type = RTNONE;  // its text now belongs to the slot
  converted->value = {};
  acutRelRb(converted);
  // Each successful string write to MODEMACRO is recorded for the status line after the value is
  // stored.
  if (key == HostFromUtf8("MODEMACRO") && slot->type == RTSTR && slot->value.string) RecordStatusLine(slot->value.string);
  HostNotifyEditor(EditorEvent::SysVarChanged, key, true);
  return RTNORM;
}

// CDATE, the local date and time as the real YYYYMMDD.HHMMSSmmm, is read live.
double CalendarDate() {
  timeval now;
  ::gettimeofday(&now, nullptr);
  tm local;
  ::localtime_r(&now.tv_sec, &local);
  // Year Y, month M and day D give Y*10000 + M*100 + D.
  double day = (local.tm_year + 1900) * 10000.0 + (local.tm_mon + 1) * 100.0 + local.tm_mday;
  // Microseconds are truncated to whole milliseconds. For example, 14:05:09.250 gives 140509.25,
  // which becomes 0.14050925 after the division below.
  double time = local.tm_hour * 10000.0 + local.tm_min * 100.0 + local.tm_sec + (now.tv_usec / 1000) / 1000.0;
  return day + time / 1e6;
}

// The host keeps the view's target, direction and centre in world coordinates
// and answers them in the current UCS, which programs convert back: a change of
// the UCS leaves the view where it is.
void PresentInUcs(const HostString& key, ResBuf& value) {
  const bool direction = key == HostFromUtf8("VIEWDIR");
  // Only these three names are converted, and only when the value is a 3D point.
  if ((!direction && key != HostFromUtf8("TARGET") && key != HostFromUtf8("VIEWCTR")) || value.type != RT3DPOINT)
    return;
  ResBuf world, ucs;
  world.type = ucs.type = RTSHORT;
  world.value.integer = 0;
  ucs.value.integer = 1;
  // The input is copied because acedTrans writes its result into the same array.
  const double kept[3] = {value.value.point[0], value.value.point[1], value.value.point[2]};
  // VIEWDIR is converted as a displacement (flag 1), so the UCS origin does not shift it. The two
  // points are converted with flag 0.
  acedTrans(kept, &world, &ucs, direction ? 1 : 0, value.value.point);
}

}  // namespace

int acedGetVar(HostStringView name, ResBuf* value) {
  if (HostGetStoredVar(name, value) != RTNORM) return RTERROR;
  PresentInUcs(HostUpper(name), *value);
  return RTNORM;
}

int HostGetStoredVar(HostStringView name, ResBuf* value) {
  HostString key = HostUpper(name);
  // CDATE is answered before the table lookup, so it needs no definition. With a null value it
  // falls through and fails.
  if (value && key == HostFromUtf8("CDATE")) {
    value->type = RTREAL;
    value->value.real = CalendarDate();
    return RTNORM;
  }
  auto found = Variables().find(key);
  if (found == Variables().end() || !value) return RTERROR;
  // The copy's contents move into the caller's item. Setting the copy to RTNONE lets acutRelRb
  // free the node while the text passes to the caller.
  ResBuf* copy = CopyItem(Slot(found->first, found->second));
  value->type = copy->type;
  value->value = copy->value;
  copy->type = RTNONE;
  acutRelRb(copy);
  return RTNORM;
}

int acedSetVar(HostStringView name, const ResBuf* value) {
  auto found = Variables().find(HostUpper(name));
  // Read-only variables are refused here. HostForceVar does not check readOnly.
  if (found == Variables().end() || !value || found->second.readOnly) return RTERROR;
  return Assign(found->first, found->second, *value);
}

// Redefining replaces the initial value. Copies already made for documents keep their own values.
void HostDefineVar(HostStringView name, const ResBuf& value, bool perDocument, bool readOnly) {
  HostString key = HostUpper(name);
  Variable& var = Variables()[key];
  acutRelRb(var.value);
  var.value = CopyItem(&value);
  var.value->next = nullptr;
  var.perDocument = perDocument;
  var.readOnly = readOnly;
}

// Unlike acedSetVar, this ignores readOnly and defines an unknown name as a global, writable
// variable. Assign's result is dropped, so a type mismatch or a marked failure passes silently.
void HostForceVar(HostStringView name, const ResBuf& value) {
  auto found = Variables().find(HostUpper(name));
  if (found == Variables().end()) {
    HostDefineVar(name, value, false, false);
    return;
  }
  Assign(found->first, found->second, value);
}

void HostFailNextVarChange(HostStringView name) { FailingChanges().insert(HostUpper(name)); }

void HostTakeDrawingVariable(Document& doc, HostStringView name, const ResBuf& value) {
  auto found = Variables().find(HostUpper(name));
  // A read-only variable is never taken from a drawing.
  if (found == Variables().end() || found->second.readOnly) return;
  HostSetDocumentVariable(doc, name, value);
}

// Writes straight into the given document without editor notifications or failure marks. A name
// that is not per-document, or a value of another class, is ignored.
void HostSetDocumentVariable(Document& doc, HostStringView name, const ResBuf& value) {
  const HostString key = HostUpper(name);
  auto found = Variables().find(key);
  if (found == Variables().end() || !found->second.perDocument) return;
  // The type comes from the initial value, which fixes the variable's type.
  const short type = found->second.value->type;
  if (!SameClass(type, value.type)) return;
  ResBuf*& slot = doc.variables[key];
  acutRelRb(slot);
  slot = ConvertedTo(type, value);
}

// Afterwards the next read in this document copies the initial values again.
void ReleaseDocumentVariables(Document& doc) {
  for (auto& [key, value] : doc.variables) acutRelRb(value);
  doc.variables.clear();
}

// Failure marks are cleared too. Copies held by documents are not released here.
void ResetHostVariables() {
  for (auto& [key, var] : Variables()) acutRelRb(var.value);
  Variables().clear();
  FailingChanges().clear();
}
