/*
 * Checks that dwgver reads a drawing's version from its first six bytes, without regard to case:
 * AC1014, AC1015, AC1018 and AC1021 give 14, 15, 16 and 17. Any other head, a shorter file, a
 * missing path, a folder or a FIFO gives 100, while a non-string or missing argument answers nil
 * and prints nothing.
 */
#include <filesystem>
#include <fstream>

#include "tests/support/unwritten_fifo.h"
#include "tests/support/vok_host.h"

namespace fs = std::filesystem;

namespace {

class DrawingVersionTest : public VokHostTest {
 protected:
  // Each case rewrites the same file, so it holds only that case's bytes.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = folder_ + "/" + name;
    std::ofstream(path, std::ios::binary) << bytes;
    return path;
  }
};

TEST_F(DrawingVersionTest, DwgverKnowsFourVersionsByTheFirstSixBytes) {
  const struct {
    const char* head;
    const char* answer;
  } cases[] = {
      {"AC1014\x1f\x8b", "14"}, {"AC1015xyz", "15"}, {"ac1018x", "16"}, {"Ac1021", "17"},
      {"AC1024", "100"}, {"AC1009", "100"}, {"AC1", "100"}, {"", "100"}, {"AC101", "100"},
  };
  for (const auto& c : cases) {
    const std::string path = Write("head.dwg", c.head);
    EXPECT_EQ(Eval("(dwgver \"" + path + "\")"), c.answer) << c.head;
  }
  EXPECT_EQ(Eval("(dwgver \"" + folder_ + "/missing.dwg\")"), "100");
  EXPECT_EQ(Eval("(dwgver \"" + folder_ + "\")"), "100");
  // A FIFO cannot be opened as a drawing file, and nobody writes this one.
  const UnwrittenFifo fifo(folder_ + "/pipe.dwg");
  ASSERT_TRUE(fifo.made());
  EXPECT_EQ(Eval("(dwgver \"" + fifo.path() + "\")"), "100");
  // dwgver must return without blocking on the FIFO.
  EXPECT_FALSE(fifo.readerWaited());
  EXPECT_EQ(Eval("(dwgver 1)"), "nil");
  EXPECT_EQ(Eval("(dwgver)"), "nil");
  EXPECT_EQ(Output(), "");
}

}  // namespace
