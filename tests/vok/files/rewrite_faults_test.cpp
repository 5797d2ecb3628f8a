#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include "tests/common/shx/shx_fixtures.h"
#include "tests/support/user_file_forms.h"
#include "tests/support/vok_host.h"
#include "tests/vok/graphics/sld_writer.h"

namespace fs = std::filesystem;

namespace {

std::string Q(const fs::path& work, const char* name) { return "\"" + (work / name).string() + "\""; }

class RewriteFaultsTest : public VokHostTest {
 protected:
  void TearDown() override {
    ::unsetenv("ATOMIC_FILE_FAULT");
    VokHostTest::TearDown();
  }
  static std::string Read(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }
  static void Write(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
  }
  std::set<fs::path> Listing() const {
    std::set<fs::path> names;
    for (const auto& entry : fs::recursive_directory_iterator(folder_)) names.insert(entry.path());
    return names;
  }
  // A folder of its own for one rewrite, holding every file a rewrite starts from.
  fs::path MakeWork(int round) {
    const fs::path work = fs::path(folder_) / ("r" + std::to_string(round));
    fs::create_directories(work);
    Write(work / "SA1.SLD", SldWriter(200, 100).Vector(0, 0, 200, 100).End().Bytes());
    Write(work / "SA3.SLD", SldWriter(10, 10, true).Colour(3).End().Bytes());
    EXPECT_EQ(Eval("(chslb 1 " + Q(work, "LIB") + " " + Q(work, "SA1") + ")"), "T");
    EXPECT_EQ(Eval("(chslb 1 " + Q(work, "OTHER") + " " + Q(work, "SA3") + ")"), "T");
    Write(work / "SA1.SLD", "an older slide");
    Write(work / "a.txt", "new text");
    Write(work / "b.txt", "old text");
    const auto font = shx_fixture::BigFont(10, {{0xD6D0, {2, 8, 10, 0, 0}}});
    Write(work / "big.shx", std::string(font.begin(), font.end()));
    Write(work / "OLD.SHX", "an older font");
    EXPECT_EQ(Eval("(setcfg \"Rewrite\" \"old\")"), "\"old\"");
    EXPECT_EQ(Eval("(host-save-drawing " + Q(work, "plan.dxf") + ")"), "T");
    // The drawing in memory now differs from its file.
    Eval("(entmake '((0 . \"LINE\") (10 0.0 0.0 0.0) (11 5.0 5.0 0.0)))");
    return work;
  }
};

struct Rewrite {
  const char* name;
  const char* target;  // the rewritten file: under the work folder, or "" for the configuration store
  std::string (*call)(const fs::path& work);
};

const Rewrite kRewrites[] = {
    {"chslb add", "LIB.SLB", [](const fs::path& w) { return "(chslb 1 " + Q(w, "LIB") + " " + Q(w, "SA3") + ")"; }},
    {"chslb remove", "LIB.SLB",
     [](const fs::path& w) { return "(chslb 2 " + Q(w, "LIB") + " " + Q(w, "SA1") + ")"; }},
    {"rxsld", "LIB.SLB",
     [](const fs::path& w) { return "(rxsld \"" + w.string() + "/\" " + Q(w, "LIB") + " \"SA\")"; }},
    {"slb_slb", "OTHER.SLB",
     [](const fs::path& w) { return "(slb_slb " + Q(w, "LIB") + " " + Q(w, "SA1") + " " + Q(w, "OTHER") + ")"; }},
    {"slb_sld", "SA1.SLD", [](const fs::path& w) { return "(slb_sld " + Q(w, "LIB") + " " + Q(w, "SA1") + ")"; }},
    {"fcpy", "b.txt", [](const fs::path& w) { return "(fcpy " + Q(w, "a.txt") + " " + Q(w, "b.txt") + ")"; }},
    {"chshx", "OLD.SHX",
     [](const fs::path& w) { return "(chshx " + Q(w, "big") + " " + Q(w, "old") + " 1 1 0 0)"; }},
    {"drawing save", "plan.dxf", [](const fs::path& w) { return "(host-save-drawing " + Q(w, "plan.dxf") + ")"; }},
    {"configuration store", "", [](const fs::path&) { return std::string("(setcfg \"Rewrite\" \"new\")"); }},
};

// Every rewrite of a user's file, failed at every step of the atomic writer from
// inside the plug-in or the host: the call answers failure, the old file keeps
// every byte and no temporary file stays behind.
TEST_F(RewriteFaultsTest, EveryRewriteFailedAtEveryStepKeepsTheOldFile) {
  int round = 0;
  for (const auto& rewrite : kRewrites) {
    for (const char* step : {"create-temp", "write", "flush", "close", "rename"}) {
      SCOPED_TRACE(std::string(rewrite.name) + " at " + step);
      const fs::path work = MakeWork(round++);
      const fs::path target = *rewrite.target ? work / rewrite.target : fs::path(folder_) / "registry.reg.cfg";
      const std::string before = Read(target);
      ASSERT_FALSE(before.empty());
      const auto listing = Listing();
      ::setenv("ATOMIC_FILE_FAULT", step, 1);
      EXPECT_EQ(Eval(rewrite.call(work)), "nil");
      ::unsetenv("ATOMIC_FILE_FAULT");
      EXPECT_EQ(Read(target), before);
      EXPECT_EQ(Listing(), listing);
    }
    // Without the fault the same call rewrites the file.
    const fs::path work = MakeWork(round++);
    const fs::path target = *rewrite.target ? work / rewrite.target : fs::path(folder_) / "registry.reg.cfg";
    const std::string before = Read(target);
    EXPECT_NE(Eval(rewrite.call(work)), "nil") << rewrite.name;
    EXPECT_NE(Read(target), before) << rewrite.name;
  }
}

// Every rewrite of a user's file, on each form the file may take: the rewrite goes
// where an in-place write would, and what the user set on the file stays.
TEST_F(RewriteFaultsTest, EveryRewriteKeepsWhatTheUserSetOnTheFile) {
  // The read-only rows run as an ordinary user, who must reach the work folders
  // and list them, as a path in another case is found by listing its folders.
  fs::permissions(folder_,
                  fs::perms::group_read | fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec,
                  fs::perm_options::add);
  int round = 0;
  for (const auto& rewrite : kRewrites) {
    SCOPED_TRACE(rewrite.name);
    const auto target = [&](const fs::path& work) {
      return *rewrite.target ? work / rewrite.target : fs::path(folder_) / "registry.reg.cfg";
    };
    // The drawing and the store grow from round to round: only whether the file
    // gets new bytes is compared.
    user_file::Outcome plain{}, missing{};
    fs::path work = MakeWork(round++);
    const std::optional<std::string> before = user_file::Bytes(target(work));
    plain.answer = Eval(rewrite.call(work)) != "nil";
    plain.written = user_file::Bytes(target(work)) != before;
    work = MakeWork(round++);
    fs::remove(target(work));
    missing.answer = Eval(rewrite.call(work)) != "nil";
    // A font made anew takes the name as typed; through a link it takes the link's.
    missing.written = missing.answer || fs::exists(target(work));
    for (const user_file::Form form : user_file::kForms) {
      work = MakeWork(round++);
      const fs::path elsewhere = fs::path(folder_) / ("elsewhere" + std::to_string(round));
      fs::create_directories(elsewhere);
      user_file::CheckRewrite(
          form, target(work), elsewhere, [&] { return Eval(rewrite.call(work)) != "nil"; }, plain, missing);
      user_file::MakePlain(target(work));
    }
  }
}

}  // namespace
