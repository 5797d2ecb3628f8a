/*
 * Reads a layer-code file (code page 936) into a shared table of code, name and colour records,
 * and expands layer templates whose "/code" marks stand for layer names. ParseLayerCodes fills the
 * records. It also reads an optional prefix from a leading "//// " line, a boundary set by a
 * "----" line, and the end of the wall-line group. ExpandLayerCodes walks a template against that
 * table. It adds the prefix to items whose codes lie before the boundary and, for the wall-line
 * code, emits one or all wall layers as the mode selects. The LISP entries reload the global
 * table, expand a template to a name or colour, and read or set the wall index kept across
 * reloads.
 */
#include "vok/spine/layer_codes.h"

#include "platform/host/config.h"
#include "platform/win/whole_file.h"
#include "vok/spine/arg_reader.h"

// The table every LISP entry reads; LoadLayerCodes refills it and puts its wallIndex back
// afterwards.
LayerCodeTable LayerCodes;

namespace {

// Units of a code: the 8-bit builds compare the 4 bytes of two double-byte
// characters; the UTF-16 builds up to 3 characters.
#if HOST_UNICODE
constexpr std::size_t kMaxCodeUnits = 3;
// The codeEnd at which an elevation code stops later codes from setting the colour in
// ExpandLayerCodes.
constexpr std::size_t kElevationCodeEnd = 4;
#else
constexpr std::size_t kCodeBytes = 4;
constexpr std::size_t kElevationCodeEnd = 8;
#endif
// Widths cut from each record's name and colour and from the prefix line, counted in units of the
// build's text.
constexpr std::size_t kNameUnits = 15;
constexpr std::size_t kColourUnits = 3;
constexpr std::size_t kPrefixUnits = 10;

const HostString& WallLineCode() {
  static const HostString code = HostFromUtf8("墙线");
  return code;
}
const HostString& WallPrefix() {
  static const HostString prefix = HostFromUtf8("墙-");
  return prefix;
}
const HostString& WallLead() {
  static const HostString lead = HostFromUtf8("墙");
  return lead;
}
const HostString& ElevationCode() {
  static const HostString code = HostFromUtf8("立面");
  return code;
}

bool IsBlank(ACHAR c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\f' || c == '\v'; }

// The next blank-separated word from at.
HostString Word(HostStringView line, std::size_t& at) {
  while (at < line.size() && IsBlank(line[at])) ++at;
  std::size_t start = at;
  while (at < line.size() && !IsBlank(line[at])) ++at;
  // At the end of the line start equals at, so the word is empty.
  return HostString(line.substr(start, at - start));
}

// False only when the code is missing or has the wrong length, so the caller skips that line; the
// name is upper-cased and cut to 15 units.
bool ParseRecord(HostStringView line, LayerCodeRecord& record) {
  std::size_t at = 0;
#if HOST_UNICODE
  record.code = Word(line, at);
  // In UTF-16 builds a code is a whole first word of one to three units.
  if (record.code.empty() || record.code.size() > kMaxCodeUnits) return false;
#else
  // The code is the first 4 bytes of the first word; more bytes of that word
  // begin the name field.
  while (at < line.size() && IsBlank(line[at])) ++at;
  std::size_t start = at;
  while (at < line.size() && at - start < kCodeBytes && !IsBlank(line[at])) ++at;
  record.code = HostString(line.substr(start, at - start));
  // A first word shorter than four bytes, such as a single double-byte character, is no code.
  if (record.code.size() != kCodeBytes) return false;
#endif
  HostString name = Word(line, at);
  HostString colour = Word(line, at);
  record.name = HostUpper(name.substr(0, kNameUnits));
  // For example, the 8-bit line "AB12 wall 3" gives code "AB12", name "WALL" and colour "3"; "AB12
  // wall" gives colour "7"; "AB12" alone gives an empty name and colour.
  record.colour = name.empty() ? HostString() : colour.empty() ? HostFromUtf8("7") : colour.substr(0, kColourUnits);
  return true;
}

// Keeps a trailing "*" last, so "ab*" with prefix "P" becomes "abP*"; when wanted is false the
// text is left unchanged.
void AppendLayerPrefix(bool wanted, HostString& text, const HostString& prefix) {
  if (!wanted) return;
  bool star = !text.empty() && text.back() == '*';
  if (star) text.pop_back();
  text += prefix;
  if (star) text += '*';
}

}  // namespace

void ParseLayerCodes(std::string_view bytes, LayerCodeTable& table) {
  table.records.clear();
  table.wallLineGroupEnd = 0;
  table.prefix.clear();
  bool groupLine = false;
  bool wallOpen = true;   // until another record follows the group
  bool wallBegun = false;
  // lineNumber counts every line, including blank ones, so only the very first line can set the
  // prefix.
  std::size_t lineNumber = 0;
  while (!bytes.empty()) {
    std::size_t end = bytes.find('\n');
    std::string_view raw = bytes.substr(0, end);
    bytes = end == std::string_view::npos ? std::string_view{} : bytes.substr(end + 1);
    if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
    HostString line = HostFromCp936(raw);
    if (lineNumber++ == 0 && line.starts_with(HostFromUtf8("//// "))) {
      // Takes at most 10 units after the five-character "//// " mark.
      table.prefix = line.substr(5, kPrefixUnits);
      continue;
    }
    if (line.starts_with(HostFromUtf8("----"))) {
      // The boundary is the record count at the last "----" line; ExpandLayerCodes prefixes only
      // records before it.
      table.groupBoundary = table.records.size();
      groupLine = true;
      continue;
    }
    LayerCodeRecord record;
    // Lines that fail to parse, such as blank lines, are dropped without closing the wall group.
    if (!ParseRecord(line, record)) continue;
    table.records.push_back(record);
    if (!wallOpen) continue;
    // The group starts at the first wall-line code and runs over the records after it whose codes
    // begin with the wall prefix. The first other record closes it for good, so wallLineGroupEnd
    // is one past its last member. Records before the group starts leave it open.
    if (record.code == WallLineCode() || (wallBegun && record.code.starts_with(WallPrefix()))) {
      wallBegun = true;
      table.wallLineGroupEnd = table.records.size();
    } else if (wallBegun) {
      wallOpen = false;
    }
  }
  // Without a "----" line every record lies before the boundary and all get the prefix.
  if (!groupLine) table.groupBoundary = table.records.size();
}

// A failed find or read returns before the table is touched.
void LoadLayerCodes() {
  HostString path;
  if (acedFindFile(HostFromUtf8("layerdef.dat"), path) != RTNORM) return;
  std::string bytes;
  if (!win::ReadWholeFile(HostToUtf8(path), bytes)) return;
  short wallIndex = LayerCodes.wallIndex;
  ParseLayerCodes(bytes, LayerCodes);
  LayerCodes.wallIndex = wallIndex;
}

// Characters before a known "/code" go to the result directly. From the code on, the item's name
// collects that record's name and the characters that follow, up to "," or the end. The item is
// then flushed, with the prefix only if all its codes lie before groupBoundary.
HostString ExpandLayerCodes(HostStringView tmpl, HostString* colour, int mode, const LayerCodeTable& table) {
  static const HostString seven = HostFromUtf8("7");
  HostString result, itemName, itemLead;
  bool prefixWanted = true, colourWanted = true;
  if (colour) *colour = seven;
  const auto& records = table.records;
  std::size_t i = 0;
  while (i < tmpl.size()) {
    ACHAR c = tmpl[i];
    if (c == '/') {
#if HOST_UNICODE
      // The window is three units when the second unit after "/" is below 0x100; otherwise it is
      // two. For example, "/立面" takes two.
      std::size_t length = i + 2 < tmpl.size() && tmpl[i + 2] < 0x100 ? 3 : 2;
#else
      std::size_t length = kCodeBytes;
#endif
      // The code window stops at the end of the template.
      HostStringView code = tmpl.substr(i + 1, length);
      std::size_t r = 0;
      while (r < records.size() && records[r].code != code) ++r;
      if (r == records.size()) {
        ++i;  // the "/" is dropped; the code's characters follow as ordinary ones
        continue;
      }
      // Once any code in the item lies at or past the boundary, the item loses its prefix until
      // the next ",".
      prefixWanted = prefixWanted && r < table.groupBoundary;
      std::size_t codeEnd = i + 1 + code.size();
      if (records[r].code == WallLineCode()) {
        // Emits the wall-line record and every named record after it up to wallLineGroupEnd,
        // joined by "," and the text that led the item.
        if (mode == 0) {
          AppendLayerPrefix(prefixWanted, result, table.prefix);
          result += itemName + records[r].name;
          for (std::size_t k = r + 1; k < table.wallLineGroupEnd; ++k) {
            if (records[k].name.empty()) continue;
            result += HostFromUtf8(",") + itemLead;
            AppendLayerPrefix(prefixWanted, result, table.prefix);
            result += itemName + records[k].name;
          }
        } else {
          std::size_t w = r;
          if (mode == 1) {
            // An index past the named wall lines takes the record after them; where
            // the table ends first, its last record.
            int number = -1;
            // Counts named records in the run of codes starting with the wall lead and stops at
            // the one whose 0-based count equals wallIndex. For example, wallIndex 1 with named
            // records at r and r+1 gives w = r+1.
            for (w = r; w < records.size() && records[w].code.starts_with(WallLead()); ++w)
              if (!records[w].name.empty() && ++number == table.wallIndex) break;
            if (w == records.size()) --w;
          }
          AppendLayerPrefix(prefixWanted, result, table.prefix);
          result += itemName + records[w].name;
          if (colour && colourWanted) *colour = records[w].colour;
        }
        // The wall output already holds the item name, so nothing is flushed again at "," or at
        // the end.
        itemName.clear();
      } else {
        itemName += records[r].name;
        if (colour && colourWanted) *colour = records[r].colour;
        // After an elevation code ending at kElevationCodeEnd, later codes in the template no
        // longer change the colour.
        if (records[r].code == ElevationCode() && codeEnd == kElevationCodeEnd) colourWanted = false;
      }
      i = codeEnd;
      continue;
    }
    if (c == ',') {
      if (!itemName.empty()) {
        AppendLayerPrefix(prefixWanted, result, table.prefix);
        result += itemName;
      }
      result += ',';
      itemName.clear();
      itemLead.clear();
      // Each "," starts a new item, which may take the prefix again.
      prefixWanted = true;
    } else if (!itemName.empty()) {
      // Characters after a code extend the item name; those before one are copied out and kept as
      // the lead that mode 0 repeats.
      itemName += c;
    } else {
      result += c;
      itemLead += c;
    }
    ++i;
  }
  // Flushes the last item, which has no "," after it.
  if (!itemName.empty()) {
    AppendLayerPrefix(prefixWanted, result, table.prefix);
    result += itemName;
  }
  return result;
}

// Reloads the table from the file and answers nil.
int getlyr(const ResBuf*) {
  LoadLayerCodes();
  return acedRetNil();
}

int glayer(const ResBuf* args) {
  ArgReader reader(args);
  HostString tmpl;
  if (!reader.String(tmpl)) return acedRetNil();
  // With no second argument the mode is 0 (all wall layers); a nil gives 2; any other value gives
  // 1.
  int mode = reader.AtEnd() ? 0 : reader.Type(RTNIL) ? 2 : 1;
  return acedRetStr(ExpandLayerCodes(tmpl, nullptr, mode));
}

int gcolor(const ResBuf* args) {
  ArgReader reader(args);
  HostString tmpl, colour;
  if (!reader.String(tmpl)) return acedRetNil();
  // The same mapping as glayer, except that no second argument also gives mode 1.
  ExpandLayerCodes(tmpl, &colour, reader.Type(RTNIL) ? 2 : 1);
  return acedRetStr(colour);
}

int setwall(const ResBuf* args) {
  ArgReader reader(args);
  // With no argument it answers the current index; an integer sets it; it answers nil either way
  // after that.
  if (reader.AtEnd()) return acedRetInt(LayerCodes.wallIndex);
  short n = 0;
  if (reader.Int(n)) LayerCodes.wallIndex = n;
  return acedRetNil();
}
