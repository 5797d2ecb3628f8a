/*
 * Fills HostTextStyle entries from the current drawing's STYLE records, skipping erased ones and
 * keeping table order. Groups 2, 3 and 4 give the name and font files, the ACAD extended data
 * gives the typeface, and group 41 gives the width factor.
 */
#include "platform/host/database/text_styles.h"

#include "platform/host/database/drawings.h"

namespace {

// The first text of the style's "ACAD" extended data.
std::string Typeface(const db::GroupList& xdata) {
  bool acad = false;
  for (const db::Group& g : xdata) {
    const auto text = g.AsText();
    // Each 1001 group starts a new application's section, so a 1000 text under another application
    // is skipped.
    if (g.code == 1001) acad = text == "ACAD";
    if (acad && g.code == 1000 && text) return std::string(*text);
  }
  return {};
}

double WidthFactor(const db::GroupList& groups) {
  const db::Group* group = db::FindGroup(groups, 41);
  return group ? group->AsReal().value_or(1.0) : 1.0;
}

}  // namespace

bool HostTextStyles(std::vector<HostTextStyle>& styles) {
  db::Database* database = db::CurrentDatabase();
  if (!database) return false;
  // The list is cleared only once a drawing exists, so without one the caller's list stays
  // untouched.
  styles.clear();
  for (const db::Object* record : db::TableRecords(*database, "STYLE")) {
    if (record->erased) continue;
    styles.push_back({HostFromUtf8(db::GroupText(record->groups, 2)), HostFromUtf8(db::GroupText(record->groups, 3)),
                      HostFromUtf8(db::GroupText(record->groups, 4)), HostFromUtf8(Typeface(record->xdata)), WidthFactor(record->groups)});
  }
  return true;
}
