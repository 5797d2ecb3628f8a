// (chshx inName outName xScale yScale xShift yShift): a new big font made from an
// existing one, written through a temporary file and a rename.
#include <filesystem>
#include <string>

#include "platform/host/input/input.h"
#include "platform/host/output.h"
#include "platform/host/paths.h"
#include "platform/win/atomic_file.h"
#include "platform/win/whole_file.h"
#include "vok/graphics/big_font_generation.h"
#include "vok/graphics/lisp_functions.h"
#include "vok/spine/arg_reader.h"

namespace {

// Each file name, with .shx added, must stay below this many bytes in CP936, or the call answers
// nil.
constexpr std::size_t kNameBuffer = 512;

void Say(const std::string& utf8) { acutPrintf(HostFromUtf8(utf8)); }

class CommandLineProgress : public BigFontProgress {
 public:
  void Started(int count) override {
    Say("\n正在生成新字型 (共有汉字 " + std::to_string(count) + " 个), 请稍候 . . .\n");
  }
  // The carriage return rewrites the same command-line line each time.
  void Processed(int count) override { Say("\r已处理 " + std::to_string(count) + " 个"); }
  // This is polled after every placed glyph; a break keeps what was made so far.
  bool BreakRequested() override { return acedUsrBrk() != 0; }
};

bool SameFile(const std::string& a, const std::string& b) {
  std::error_code error;
  // equivalent fails when a file does not exist yet, so the weakly canonical forms, which need no
  // file, are compared next.
  if (std::filesystem::equivalent(a, b, error)) return true;
  return std::filesystem::weakly_canonical(a, error) == std::filesystem::weakly_canonical(b, error);
}

}  // namespace

int chshx(const ResBuf* args) {
  ArgReader in(args);
  HostString inName, outName;
  BigFontTransform transform;
  if (!in.String(inName) || !in.String(outName) || !in.Real(transform.xScale) ||
      !in.Real(transform.yScale) || !in.Real(transform.xShift) || !in.Real(transform.yShift)) {
    return acedRetNil();
  }
  const HostString extension = HostFromUtf8(".shx");
  if (HostToCp936(inName + extension).size() >= kNameBuffer ||
      HostToCp936(outName + extension).size() >= kNameBuffer) {
    return acedRetNil();
  }
  const std::string inPath = HostNativePath(inName + extension);
  const std::string outPath = HostNativePath(outName + extension);

  std::vector<std::uint8_t> bytes;
  // The input is read whole before the output is touched.
  if (!win::ReadWholeFile(inPath, bytes)) {
    Say("\nCannot open input file.");
    return acedRetNil();
  }
  // Rewriting the font being read would lose it if anything went wrong.
  if (SameFile(inPath, outPath)) {
    Say("\nCannot open output file.");
    return acedRetNil();
  }
  CommandLineProgress progress;
  const BigFontGeneration made = GenerateBigFont(bytes, transform, progress);
  switch (made.end) {
    case BigFontGenerationEnd::Written:
    // A run that was broken off still writes the glyphs made so far, as a smaller font.
    case BigFontGenerationEnd::UserBreak:
      break;
    case BigFontGenerationEnd::NotBigFont:
    case BigFontGenerationEnd::ZeroHeight:
    case BigFontGenerationEnd::ReadError:
      Say("\nThe file isn't ACAD's *.SHX.");
      return acedRetNil();
  }
  if (!win::WriteFileAtomic(outPath, {reinterpret_cast<const char*>(made.bytes.data()), made.bytes.size()})) {
    Say("\nCannot open output file.");
    return acedRetNil();
  }
  acutPrintf(HostFromUtf8(", 新字型 ") + outName + HostFromUtf8(".SHX 已生成!"));
  // The comma operator sets the T result first, then answers RTNORM.
  return acedRetT(), RTNORM;
}
