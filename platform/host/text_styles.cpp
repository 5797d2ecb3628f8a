/*
 * Fills styles with one entry for each STYLE table record of the current database that is not
 * erased. The texts come from groups 2, 3 and 4, the typeface from the ACAD extended data, and the
 * width factor from group 41. Without a current database it returns false and leaves styles
 * untouched.
 */
#include "platform/host/text_styles.h"

#include "platform/host/database/drawings.h"

namespace {

// The first text of the style's "ACAD" extended data.
std::string Typeface(const db::GroupList& xdata) {
  bool acad = false;
  for (const db::Group& g : xdata) {
    const std::string* text = std::get_if<std::string>(&g.value);
    // Each 1001 group starts a new application's data, so the flag turns off again when another
    // name follows.
    if (g.code == 1001) acad = text && *text == "ACAD";
    if (acad && g.code == 1000 && text) return *text;
  }
  return {};
}

double WidthFactor(const db::GroupList& groups) {
  const db::Group* group = db::FindGroup(groups, 41);
  const double* value = group ? std::get_if<double>(&group->value) : nullptr;
  // A missing or non-real group 41 gives a factor of 1.0.
  return value ? *value : 1.0;
}

}  // namespace

bool HostTextStyles(std::vector<HostTextStyle>& styles) {
  db::Database* database = db::CurrentDatabase();
  if (!database) return false;
  styles.clear();
  for (const db::Object* record : db::TableRecords(*database, "STYLE")) {
    if (record->erased) continue;
    styles.push_back({HostFromUtf8(db::GroupText(record->groups, 2)), HostFromUtf8(db::GroupText(record->groups, 3)),
                      HostFromUtf8(db::GroupText(record->groups, 4)), HostFromUtf8(Typeface(record->xdata)), WidthFactor(record->groups)});
  }
  return true;
}
