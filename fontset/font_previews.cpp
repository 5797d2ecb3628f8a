/*
 * Scans font folders for SHX files and paints the font previews that the settings dialogs show.
 * ScanFontFolders sorts each matching file into FontSettings.bigFonts or normalFonts by its size.
 * PaintShxPreview draws a Chinese sample and then a Western sample into Preview.box, once to
 * measure their width and once to draw them scaled to fit. For TrueType, FillTrueTypeFamilies
 * lists the families a user may pick, MatchPreviewFont finds the current family's cell,
 * ComputePreviewSize turns that cell into Preview.font's size, and PaintTrueTypePreview draws with
 * that font. All of them share the FontSettings and Preview globals.
 */
#include "fontset/font_previews.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "common/host_shx_font_names.h"
#include "common/shx/shx_text.h"
#include "platform/host/config.h"
#include "platform/host/paths.h"
#include "platform/win/whole_file.h"

namespace fs = std::filesystem;

namespace {

// Files larger than this are big fonts.
constexpr std::uintmax_t kBigFontSize = 100000;
// The samples are code page 936 in every build: "Corvane软件".
constexpr std::string_view kChineseSample = "Corvane\xC8\xED\xBC\xFE";
constexpr std::string_view kWesternSample = "1.0";
constexpr std::string_view kTrueTypeSample = "Corvane软件1.0";

// Compares case aside, so "gbenor" and "GBENOR" count as one name.
bool Listed(const std::vector<HostString>& list, const HostString& name) {
  for (const HostString& n : list)
    if (HostEqualNoCase(n, name)) return true;
  return false;
}

// The name comes in upper case without its extension. A file over kBigFontSize bytes goes to the
// big-font list. Any other file goes to the normal list, except LTYPESHP. A name already listed,
// case aside, is not added again.
void AddShxFile(const HostString& name, std::uintmax_t size) {
  if (size > kBigFontSize) {
    if (!Listed(FontSettings.bigFonts, name)) FontSettings.bigFonts.push_back(name);
  } else if (name != HostFromUtf8("LTYPESHP") && !Listed(FontSettings.normalFonts, name)) {
    FontSettings.normalFonts.push_back(name);
  }
}

// Returns false when text is shorter than end; otherwise it compares the tail of text, case aside.
// An empty end matches every text.
bool EndsWithNoCase(const std::string& text, std::string_view end) {
  return text.size() >= end.size() &&
         HostEqualNoCase(HostFromUtf8(text.substr(text.size() - end.size())), HostFromUtf8(end));
}

bool StartsWithNoCase(const HostString& text, const HostString& start) {
  return text.size() >= start.size() && HostEqualNoCase(HostStringView(text).substr(0, start.size()), start);
}

// Every file that the pattern (a folder text followed by "*.shx") names, as the
// system's file search takes it: the folder is what comes before the last
// separator; a name begins with what stands before the "*" and ends with what follows.
void ScanPattern(const HostString& pattern) {
  // Example: "C:\F\GB*.shx" cuts at the last backslash, so folder is "C:\F\", name is "GB*.shx",
  // prefix is "GB" and suffix is ".shx".
  const std::size_t cut = pattern.find_last_of(HostFromUtf8("\\/"));
  const HostString folder = cut == HostString::npos ? HostString() : pattern.substr(0, cut + 1);
  const HostString name = cut == HostString::npos ? pattern : pattern.substr(cut + 1);
  const std::size_t star = name.find(ACHAR('*'));
  // With no "*" in the name, the prefix is the whole name and the suffix is empty, so any file
  // whose name begins with it matches.
  const HostString prefix = name.substr(0, star);
  const std::string suffix = star == HostString::npos ? std::string() : HostToUtf8(name.substr(star + 1));
  // A pattern without a folder searches the current directory.
  const std::string native = folder.empty() ? std::string(".") : HostNativePath(folder);
  // The file system's order: by name, case aside.
  std::vector<fs::directory_entry> entries;
  std::error_code error;
  // The error_code overload reports a missing or unreadable folder in error instead of throwing,
  // and the loop then sees no entries.
  for (const auto& entry : fs::directory_iterator(native, error)) entries.push_back(entry);
  std::sort(entries.begin(), entries.end(), [](const fs::directory_entry& a, const fs::directory_entry& b) {
    return HostUpper(HostFromUtf8(a.path().filename().string())) < HostUpper(HostFromUtf8(b.path().filename().string()));
  });
  for (const auto& entry : entries) {
    const std::string file = entry.path().filename().string();
    std::error_code ignored;
    // A name under 4 characters cannot hold the 4-character extension that is cut off below, so it
    // is skipped.
    if (entry.is_directory(ignored) || file.size() < 4 || !EndsWithNoCase(file, suffix) ||
        !StartsWithNoCase(HostFromUtf8(file), prefix))
      continue;
    const std::uintmax_t size = entry.file_size(ignored);
    // When the size cannot be read, ignored is set and the file counts as 0 bytes, which puts it
    // in the normal list.
    AddShxFile(HostUpper(HostFromUtf8(file.substr(0, file.size() - 4))), ignored ? 0 : size);
  }
}

// Returns nullopt when the file cannot be read; otherwise the bytes are handed to the big-font or
// the normal loader.
std::optional<ShxFont> OpenShx(const std::string& path, bool big) {
  std::vector<std::uint8_t> bytes;
  if (!win::ReadWholeFile(path, bytes)) return std::nullopt;
  return big ? ShxFont::LoadBig(std::move(bytes)) : ShxFont::LoadNormal(std::move(bytes));
}

// Shape strokes onto the preview box: the base line is the box's bottom edge,
// y grows upwards. Without a device context it only moves the pen (measuring).
class ShapeToScreen : public CShapeSink {
 public:
  explicit ShapeToScreen(win::DeviceContext* dc) : dc_(dc) {}
  void PenDown(const ShxPen&) override {}
  // Pen coordinates count up from the box's bottom edge, so screen y is box.bottom minus pen y.
  void LineTo(const ShxPen& from, const ShxPen& to) override {
    if (!dc_) return;
    dc_->MoveTo(from.x, Preview.box.bottom - from.y);
    dc_->LineTo(to.x, Preview.box.bottom - to.y);
  }
  void PenUp() override {}
  void GlyphFinished() override {}

 private:
  win::DeviceContext* dc_;
};

struct ShxSample {
  double height;
  double westernHeight;
  double westernWidthFactor;
};

// Both samples from the pen on; the pen ends after the Western one.
void RenderSamples(const ShxSample& sample, ShxPen& pen, win::DeviceContext* dc) {
  // Both paths are located again on every call, so a change to FontSettings.bigFont or westernFont
  // shows at the next paint.
  const std::string bigPath = LocateShxFile(FontSettings.bigFont);
  const std::string westernPath = LocateShxFile(FontSettings.westernFont);
  ShxFontSlot western([&] { return OpenShx(westernPath, false); });
  ShxFontSlot big([&] { return OpenShx(bigPath, true); });
  ShapeToScreen sink(dc);
  // The Western sample continues from wherever the Chinese sample left the pen.
  RenderShxText(kChineseSample, pen, sample.height, FontSettings.chineseRatio, western, big, false, sink);
  RenderShxText(kWesternSample, pen, sample.westernHeight, sample.westernWidthFactor, western, big, false, sink);
}

int Pixels(double value) {
  // Non-finite values become 0 and others are clamped to ±1e6 before truncation, so the cast to
  // int cannot overflow.
  return std::isfinite(value) ? static_cast<int>(std::clamp(value, -1e6, 1e6)) : 0;
}

}  // namespace

// Scans the pattern as given, then each folder text with the pattern appended directly, so the
// folder must end in its own separator.
void ScanFontFolders(const HostString& pattern) {
  ScanPattern(pattern);
  for (const HostString& folder : FontSettings.folders) ScanPattern(folder + pattern);
  FontSettings.scanPending = false;
}

std::string LocateShxFile(const HostString& name) {
  HostString file = name + HostFromUtf8(".SHX");
  HostString found;
  // An RTNORM answer from the host's search gives the found path; otherwise the bare "NAME.SHX" is
  // returned as a native path.
  if (acedFindFile(file, found) == RTNORM) return HostToUtf8(found);
  return HostNativePath(file);
}

void ClearPreview(win::DeviceContext& dc, const win::Rect& box) {
  // Covers one pixel beyond the box on each side, so strokes that touch the edge are cleared too.
  dc.Rectangle({box.left - 1, box.top - 1, box.right + 1, box.bottom + 1});
}

void PaintShxPreview(win::DeviceContext& dc, int page) {
  ClearPreview(dc, Preview.box);
  const win::Rect& box = Preview.box;
  // Example: a box 100 pixels high gives a margin of 8, a drawing height of 84 and a baseline 8
  // pixels above the bottom.
  const int margin = static_cast<int>(0.08 * win::RectHeight(box));
  const double x0 = box.left + margin;
  const double right = box.right - margin;
  const double heightRatio = page == 0 ? FontSettings.westernHeightRatio : 1.0;
  // On page 0 the Western width ratio is divided by its height ratio, so with 0.6 and 0.8 the
  // factor is 0.75. The check below rejects a zero height ratio, which would make this division
  // infinite.
  const double widthRatio = page == 0 ? FontSettings.westernWidthRatio / heightRatio : 1.0;
  if (right <= x0 || win::RectHeight(box) - 2 * margin <= 0 || heightRatio == 0 || !std::isfinite(widthRatio) ||
      !std::isfinite(FontSettings.chineseRatio))
    return;
  double height = win::RectHeight(box) - 2 * margin;
  const double westernWidth = FontSettings.chineseRatio * widthRatio;
  ShxPen pen{x0, static_cast<double>(margin)};
  // This first pass has no device context, so it only moves the pen, which ends at the total width
  // of both samples.
  RenderSamples({height, height * heightRatio, westernWidth}, pen, nullptr);
  if (pen.x > right) {
    // Too wide: everything shrinks by e and is centred vertically. Example: x0 8, right 192, pen
    // ending at 300 gives e = 184/292 ≈ 0.63, a height of ≈ 52.9 from 84, and a baseline at ≈ 8 +
    // 0.37·84/2 ≈ 23.5.
    const double e = (right - x0) / (pen.x - x0);
    pen = {x0, margin + (1 - e) * height / 2};
    height *= e;
  } else {
    // Narrow enough: the height stays as it is and the start moves right by half the spare width,
    // which centres the text.
    pen = {x0 + (right - pen.x) / 2, static_cast<double>(margin)};
  }
  RenderSamples({height, height * heightRatio, westernWidth}, pen, &dc);
}

int AddTrueTypeFamilyProc(const win::FontFamily& family, win::Control& list) {
  // Symbol-charset families, empty names, "Map Symbols" and names that IsHostShxFontName accepts
  // are left out.
  if (family.trueType && !family.symbolCharset && !family.faceName.empty() &&
      !HostEqualNoCase(HostFromUtf8(family.faceName), HostFromUtf8("Map Symbols")) &&
      !IsHostShxFontName(family.faceName))
    list.items.push_back(HostFromUtf8(family.faceName));
  // Returns 1 for every family so that enumeration goes on through all of them.
  return 1;
}

int MatchPreviewFontProc(const win::FontFamily& family, win::Dialog& dialog) {
  // The name must match exactly, case included. If several enumerated entries match, each one
  // recomputes the size and the last one wins.
  if (family.trueType && HostFromUtf8(family.faceName) == FontSettings.trueTypeFamily) {
    Preview.matched = true;
    Preview.font.faceName = HostFromUtf8(family.faceName);
    Preview.cellHeight = family.cellHeight;
    Preview.cellWidth = family.cellWidth;
    ComputePreviewSize(dialog);
  }
  return 1;
}

void FillTrueTypeFamilies(win::Control& list) {
  list.items.clear();
  list.selected = -1;
  win::EnumFontFamilies([&](const win::FontFamily& family) { return AddTrueTypeFamilyProc(family, list); });
}

void MatchPreviewFont(win::Dialog& dialog) {
  // Cleared first, so a family that is not installed leaves matched false and PaintTrueTypePreview
  // draws nothing.
  Preview.matched = false;
  win::EnumFontFamilies([&](const win::FontFamily& family) { return MatchPreviewFontProc(family, dialog); });
  dialog.Invalidate();
}

bool SelectCurrentFamily(win::Control& list) {
  // The first item is selected in advance, so it stays selected when no item matches.
  list.selected = list.items.empty() ? -1 : 0;
  for (std::size_t i = 0; i < list.items.size(); ++i) {
    // This is a prefix match, so "Arial" also selects "Arial Black" if that one is listed first.
    if (StartsWithNoCase(list.items[i], FontSettings.trueTypeFamily)) {
      list.selected = static_cast<int>(i);
      return true;
    }
  }
  return false;
}

// A font too small to draw, or a cell or ratio that cannot scale it, leaves the
// preview cleared.
void ComputePreviewSize(win::Dialog& dialog) {
  const double w = win::RectWidth(Preview.box);
  const double h = win::RectHeight(Preview.box);
  const double ratio = FontSettings.trueTypeRatio;
  // Both sizes are reset first, so a failed check leaves 0 and the paint returns after clearing.
  Preview.font.height = Preview.font.width = 0;
  if (Preview.cellHeight > 0 && Preview.cellWidth > 0 && ratio > 0 && std::isfinite(ratio) && w > 0 && h > 0) {
    // The smaller of two scales wins: the height-based one, or the width-based one with the ratio
    // applied. Example: box 124×70, cell 16×8 and ratio 0.8 give min(4.81, 1.74) = 1.74, so the
    // font is 28 high and 14 wide.
    const double k = std::min(1.1 * h / Preview.cellHeight, 0.09 * w / Preview.cellWidth / ratio);
    Preview.font.height = Pixels(Preview.cellHeight * k + 0.5);
    Preview.font.width = Pixels(Preview.cellWidth * k + 0.5);
  }
  dialog.Invalidate();
}

void PaintTrueTypePreview(win::DeviceContext& dc) {
  ClearPreview(dc, Preview.box);
  // Nothing is drawn until a family has matched and ComputePreviewSize has set a positive size.
  if (!Preview.matched || Preview.font.height <= 0 || Preview.font.width <= 0) return;
  win::LogFont font = Preview.font;
  // A width that truncates to 0 asks for the font's own width.
  font.width = Pixels(font.width * FontSettings.trueTypeRatio);
  if (font.width < 0) return;
  dc.SelectFont(font);
  dc.DrawTextCentred(HostFromUtf8(kTrueTypeSample), Preview.box);
}
