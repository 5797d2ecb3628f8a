#include "platform/drawing/drawing_file.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <utility>
#include <vector>

#include "platform/win/atomic_file.h"
#include "platform/win/codepage.h"
#include "platform/win/whole_file.h"

namespace db {

// Files from AC1021 on hold UTF-8; older ones the code page their header names
// ("ANSI_1252", "DOS850"), or 936, this product's, when it names none that iconv
// knows.
FileText FileTextOf(std::string_view version, std::string_view dwgCodePage) {
  if (version >= "AC1021") return FileText::Utf8;
  const std::string upper = UpperAscii(dwgCodePage);
  for (std::string_view prefix : {"ANSI_", "DOS"}) {
    if (!upper.starts_with(prefix)) continue;
    const std::string number = upper.substr(prefix.size());
    if (number.empty() || number.find_first_not_of("0123456789") != std::string::npos) continue;
    if (win::KnownCodePage("CP" + number)) return FileText{"CP" + number};
  }
  return FileText::Cp936;
}

FileText FileTextOfGroups(const GroupList& groups) {
  std::string version = "AC1009", codePage;
  bool foundVersion = false, foundCodePage = false;
  for (std::size_t i = 0; i + 1 < groups.size(); ++i) {
    if (groups[i].code != 9) continue;
    const auto name = groups[i].AsText();
    const bool isVersion = name == "$ACADVER" && !foundVersion, isCodePage = name == "$DWGCODEPAGE" && !foundCodePage;
    if (!isVersion && !isCodePage) continue;
    // The value is the next tag's, whatever its code: as the group writes it.
    std::vector<dxf::Tag> value;
    TagsFromGroups({groups[i + 1]}, FileText::Utf8, value);
    (isVersion ? version : codePage) = value.front().value;
    (isVersion ? foundVersion : foundCodePage) = true;
  }
  return FileTextOf(version, codePage);
}

std::string HeaderText(const Database& db, std::string_view name, std::string_view fallback) {
  for (const Section& s : db.sections) {
    if (s.name != "HEADER") continue;
    for (std::size_t i = 0; i + 1 < s.head.size(); ++i)
      if (s.head[i].code == 9 && s.head[i].AsText() == name)
        if (const auto v = s.head[i + 1].AsText()) return std::string(*v);
  }
  return std::string(fallback);
}

void NameCodePage(GroupList& head) {
  const auto variable = [&](std::string_view name) {
    return std::find_if(head.begin(), head.end(), [&](const Group& g) { return g.code == 9 && g.AsText() == name; });
  };
  if (variable("$DWGCODEPAGE") != head.end()) return;
  // After the version's value, or values in a damaged file: before the next variable.
  auto at = variable("$ACADVER");
  at = at == head.end() ? head.begin() : std::find_if(at + 1, head.end(), [](const Group& g) { return g.code == 9; });
  head.insert(at, {Group(9, "$DWGCODEPAGE"), Group(3, "ANSI_936")});
}

GroupList GroupsWithHeader(const Database& db, const std::function<void(GroupList&)>& edit) {
  Database copy;
  copy.sections = db.sections;
  copy.nextHandle = db.nextHandle;
  auto header =
      std::find_if(copy.sections.begin(), copy.sections.end(), [](const Section& s) { return s.name == "HEADER"; });
  if (header == copy.sections.end()) header = copy.sections.insert(copy.sections.begin(), Section{"HEADER", {}, {}});
  edit(header->head);
  return GroupsFromDatabase(copy);
}

namespace {

// Kept in the style of the files the stand-in reads: R12-like records with
// handles, layer lineweights in 370. Its saved view (VPORT "*ACTIVE") is the
// host's first view, where a drawing without one opens.
constexpr std::string_view kNewDrawing = R"(0
SECTION
2
HEADER
9
$ACADVER
1
AC1015
9
$DWGCODEPAGE
3
ANSI_936
9
$HANDSEED
5
1
9
$CLAYER
8
0
0
ENDSEC
0
SECTION
2
TABLES
0
TABLE
2
VPORT
70
1
0
VPORT
2
*ACTIVE
70
0
10
0.0
20
0.0
11
1.0
21
1.0
12
210.0
22
148.5
40
297.0
41
1.0
0
ENDTAB
0
TABLE
2
LTYPE
70
3
0
LTYPE
2
BYBLOCK
70
0
3

72
65
73
0
40
0.0
0
LTYPE
2
BYLAYER
70
0
3

72
65
73
0
40
0.0
0
LTYPE
2
CONTINUOUS
70
0
3
Solid line
72
65
73
0
40
0.0
0
ENDTAB
0
TABLE
2
LAYER
70
1
0
LAYER
2
0
70
0
62
7
6
CONTINUOUS
370
-3
0
ENDTAB
0
TABLE
2
STYLE
70
1
0
STYLE
2
STANDARD
70
0
40
0.0
41
1.0
50
0.0
71
0
42
2.5
3
txt
4

0
ENDTAB
0
TABLE
2
VIEW
70
0
0
ENDTAB
0
TABLE
2
UCS
70
0
0
ENDTAB
0
TABLE
2
APPID
70
1
0
APPID
2
ACAD
70
0
0
ENDTAB
0
TABLE
2
DIMSTYLE
70
1
0
DIMSTYLE
2
STANDARD
70
0
0
ENDTAB
0
TABLE
2
BLOCK_RECORD
70
2
0
BLOCK_RECORD
2
*MODEL_SPACE
0
BLOCK_RECORD
2
*PAPER_SPACE
0
ENDTAB
0
ENDSEC
0
SECTION
2
BLOCKS
0
ENDSEC
0
SECTION
2
ENTITIES
0
ENDSEC
0
EOF
)";

}  // namespace

namespace {

// The tags a group reader takes, watched for the version and the code page (the
// first of each, wherever they stand): the reader reads texts by them as soon as
// they say how every text reads.
class WatchedTags : public TagSource {
 public:
  explicit WatchedTags(dxf::TagCursor& cursor) : cursor_(cursor) {}
  void Tell(GroupReader& reader) {
    reader_ = &reader;
    reader.ReadTextsAs(text(), false);
  }
  bool Next(dxf::TagView& tag) override {
    if (!cursor_.Next(tag)) return false;
    if (after_) {
      *after_ = tag.value;
      after_ = nullptr;
      const bool known = foundVersion_ && (version_ >= "AC1021" || foundCodePage_);
      if (reader_) reader_->ReadTextsAs(text(), known);
    }
    if (tag.code == 9 && tag.value == "$ACADVER" && !std::exchange(foundVersion_, true)) after_ = &version_;
    if (tag.code == 9 && tag.value == "$DWGCODEPAGE" && !std::exchange(foundCodePage_, true)) after_ = &codePage_;
    return true;
  }
  // How the texts read by what the tags said so far.
  FileText text() const { return FileTextOf(version_, codePage_); }

 private:
  dxf::TagCursor& cursor_;
  GroupReader* reader_ = nullptr;
  std::string version_ = "AC1009", codePage_;
  std::string* after_ = nullptr;  // where the next tag's value goes
  bool foundVersion_ = false, foundCodePage_ = false;
};

// A drawing from its tags, read once: a file another program rewrites meanwhile
// is read as one version or fails, never as a mixture. Of the faults of a file
// the lowest layer's is reported: a bad tag anywhere, then tags that end before
// the end of file (a file cut short, or still being written), then a bad group,
// then records that make no drawing. Texts read before the file says how they
// read are decoded at the end.
std::unique_ptr<Database> ReadRecords(dxf::TagCursor& cursor, std::string& error) {
  WatchedTags tags(cursor);
  GroupReader groups(tags, tags.text());
  tags.Tell(groups);
  DatabaseBuilder builder;
  Group group;
  bool building = true;
  while (groups.Next(group)) building = building && builder.Add(std::move(group));
  for (dxf::TagView rest; tags.Next(rest);) {
  }
  error = !cursor.error().empty() ? cursor.error() : !cursor.ended() ? "no end of file" : groups.error();
  if (!error.empty()) return nullptr;
  if (groups.leftUndecoded()) builder.DecodeTexts(tags.text());
  DatabaseReadResult read = builder.Finish();
  error = read.error;
  return std::move(read.database);
}

}  // namespace

std::unique_ptr<Database> ReadDrawing(std::string_view bytes, std::string& error) {
  dxf::TagCursor cursor(bytes);
  return ReadRecords(cursor, error);
}

std::string WriteDrawing(const Database& db) {
  // An 8-bit file names the code page its texts are written in. The label goes in
  // only where the file names none anywhere: the reader takes the first one it
  // meets, even outside the header of a damaged file, and so does the writer.
  GroupList groups = GroupsFromDatabase(db);
  const bool namesCodePage = std::any_of(groups.begin(), groups.end(),
                                         [](const Group& g) { return g.code == 9 && g.AsText() == "$DWGCODEPAGE"; });
  if (!namesCodePage && FileTextOfGroups(groups).codePage != FileText::Utf8.codePage)
    groups = GroupsWithHeader(db, NameCodePage);
  std::vector<dxf::Tag> tags;
  TagsFromGroups(groups, FileTextOfGroups(groups), tags);
  return dxf::WriteTags(tags);
}

std::unique_ptr<Database> NewDrawing() {
  std::string error;
  return ReadDrawing(kNewDrawing, error);
}

std::unique_ptr<Database> LoadDrawingFile(const std::string& nativePath, std::string& error) {
  // The file is read a piece at a time, so that a big drawing's bytes are never
  // held beside its records. A read error ends the cursor's input like the end of
  // the file does, so it is kept apart.
  constexpr std::size_t kPiece = 1 << 16;
  const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(win::OpenRegularFile(nativePath), &std::fclose);
  bool failed = !file;
  dxf::TagCursor cursor([&](std::string& buffer) {
    if (failed) return false;
    const std::size_t had = buffer.size();
    buffer.resize(had + kPiece);
    const std::size_t got = std::fread(buffer.data() + had, 1, kPiece, file.get());
    buffer.resize(had + got);
    failed = std::ferror(file.get()) != 0;
    return got > 0;
  });
  std::string reason;
  std::unique_ptr<Database> read = failed ? nullptr : ReadRecords(cursor, reason);
  if (failed) {
    error = "cannot open " + nativePath;
    return nullptr;
  }
  error = reason;
  return read;
}

bool SaveDrawingFile(const Database& db, const std::string& nativePath) {
  return win::WriteFileAtomic(nativePath, WriteDrawing(db));
}

}  // namespace db
