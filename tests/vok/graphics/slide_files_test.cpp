/*
 * Exercises the slide-library file operations on real files, in a temporary folder named after the
 * process that SetUp makes fresh and TearDown removes. Slides are put into libraries, extracted,
 * copied between libraries and removed singly or by group. Files are compared byte for byte
 * through ReadWholeFile.
 */
#include "vok/graphics/slide_files.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/win/whole_file.h"
#include "vok/graphics/slide_library.h"

namespace fs = std::filesystem;

namespace {

class SlideFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("slide_files_" + std::to_string(::getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override { fs::remove_all(dir_); }
  std::string Path(const char* name) const { return (dir_ / name).string(); }
  static void Write(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  static std::string Read(const std::string& path) {
    std::string out;
    EXPECT_TRUE(win::ReadWholeFile(path, out));
    return out;
  }
  fs::path dir_;
};

TEST_F(SlideFilesTest, SlideOfExactChunkMultipleRoundTrips) {
  // 10240 bytes, exactly two 5120-byte chunks, filled with a repeating pattern so that misplaced
  // bytes would show.
  std::string slide(5120 * 2, '\0');
  for (std::size_t i = 0; i < slide.size(); ++i) slide[i] = static_cast<char>(i * 7);
  Write(Path("A.SLD"), slide);
  Write(Path("B.SLD"), "bbb");
  ASSERT_TRUE(PutSlideFile(Path("LIB.SLB"), "A", Path("A.SLD")));
  ASSERT_TRUE(PutSlideFile(Path("LIB.SLB"), "B", Path("B.SLD")));
  ASSERT_TRUE(ExtractSlideFile(Path("LIB.SLB"), "A", Path("OUT.SLD")));
  EXPECT_EQ(Read(Path("OUT.SLD")), slide);
  ASSERT_TRUE(ExtractSlideFile(Path("LIB.SLB"), "B", Path("OUT.SLD")));
  EXPECT_EQ(Read(Path("OUT.SLD")), "bbb");
  // A name not in the library, or a library that does not exist, makes extraction fail.
  EXPECT_FALSE(ExtractSlideFile(Path("LIB.SLB"), "C", Path("OUT.SLD")));
  EXPECT_FALSE(ExtractSlideFile(Path("NONE.SLB"), "A", Path("OUT.SLD")));
}

TEST_F(SlideFilesTest, BadLibraryIsNeverChanged) {
  // A library header followed by four extra bytes and filler: every operation must refuse it and
  // leave it byte for byte as it was.
  const std::string bad = "AutoCAD Slide Library 1.0\r\n\x1A" + std::string("\0\0\0\1", 4) + std::string(200, 'x');
  Write(Path("BAD.SLB"), bad);
  Write(Path("A.SLD"), "aaa");
  Write(Path("EMPTY.SLB"), "");
  std::vector<std::string> removed;
  EXPECT_FALSE(PutSlideFile(Path("BAD.SLB"), "A", Path("A.SLD")));
  EXPECT_FALSE(RemoveSlideFile(Path("BAD.SLB"), "A"));
  EXPECT_FALSE(RemoveSlideGroupFile(Path("BAD.SLB"), "A", removed));
  // An empty file is not taken as a new library either.
  EXPECT_FALSE(PutSlideFile(Path("EMPTY.SLB"), "A", Path("A.SLD")));
  EXPECT_EQ(Read(Path("BAD.SLB")), bad);
  EXPECT_EQ(Read(Path("EMPTY.SLB")), "");
  // A missing slide file must not leave a new library behind.
  EXPECT_FALSE(PutSlideFile(Path("NEW.SLB"), "A", Path("MISSING.SLD")));
  EXPECT_FALSE(fs::exists(Path("NEW.SLB")));
}

TEST_F(SlideFilesTest, CopyBetweenLibrariesTouchesNoSlideFile) {
  Write(Path("A.SLD"), "original user slide");
  Write(Path("OTHER.SLD"), "in library");
  ASSERT_TRUE(PutSlideFile(Path("FROM.SLB"), "A", Path("OTHER.SLD")));
  ASSERT_TRUE(CopySlideBetweenLibraries(Path("FROM.SLB"), "A", Path("TO.SLB")));
  // The copy goes from one library to the other without writing a slide file of that name in the
  // folder.
  EXPECT_EQ(Read(Path("A.SLD")), "original user slide");
  ASSERT_TRUE(ExtractSlideFile(Path("TO.SLB"), "A", Path("X.SLD")));
  EXPECT_EQ(Read(Path("X.SLD")), "in library");
  EXPECT_FALSE(CopySlideBetweenLibraries(Path("FROM.SLB"), "B", Path("TO.SLB")));
}

TEST_F(SlideFilesTest, RemovingReportsTheGroup) {
  Write(Path("S.SLD"), "s");
  ASSERT_TRUE(PutSlideFile(Path("L.SLB"), "SA1", Path("S.SLD")));
  ASSERT_TRUE(PutSlideFile(Path("L.SLB"), "SB1", Path("S.SLD")));
  ASSERT_TRUE(RemoveSlideFile(Path("L.SLB"), "SB1"));
  // A second removal of the same name fails.
  EXPECT_FALSE(RemoveSlideFile(Path("L.SLB"), "SB1"));
  std::vector<std::string> removed;
  ASSERT_TRUE(RemoveSlideGroupFile(Path("L.SLB"), "XA", removed));
  EXPECT_EQ(removed, std::vector<std::string>{"SA1"});
  // With its last slide gone, the library is just its header and 36 zero bytes.
  EXPECT_EQ(Read(Path("L.SLB")), SlideLibraryHeader() + std::string(36, '\0'));
}

}  // namespace
