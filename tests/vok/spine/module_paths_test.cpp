/*
 * Checks the path helpers: the folder of a given kind beside a module file, the replacement of a
 * leading sys or LISP folder, the base name of a file, and wildcard matching that ignores case and
 * counts "?" per character.
 */
#include "vok/spine/paths.h"

#include <gtest/gtest.h>

namespace {

TEST(ModulePaths, FoldersBesideTheModule) {
  const char* module = "D:\\app\\bin\\main.arx";
  // Kinds 2 and 3 give the module's own folder, 4 and 5 give named folders beside it, and 0 gives
  // the folder above it. Forward slashes work the same way.
  EXPECT_EQ(ModuleFolderPathOf(module, 2), "D:\\app\\bin\\");
  EXPECT_EQ(ModuleFolderPathOf(module, 3), "D:\\app\\bin\\");
  EXPECT_EQ(ModuleFolderPathOf(module, 4), "D:\\app\\DDBL\\");
  EXPECT_EQ(ModuleFolderPathOf(module, 5), "D:\\app\\DDBLM\\");
  EXPECT_EQ(ModuleFolderPathOf(module, 0), "D:\\app\\");
  EXPECT_EQ(ModuleFolderPathOf("/opt/cv/Program/vok.arx", 4), "/opt/cv/DDBL/");
  // Only "sys" or "LISP" as the whole first folder is replaced, so "system" is left alone.
  EXPECT_EQ(ExpandModulePrefix("sys\\a.dwg", "bin"), "bin\\a.dwg");
  EXPECT_EQ(ExpandModulePrefix("LISP/x.lsp", "bin"), "bin/x.lsp");
  EXPECT_EQ(ExpandModulePrefix("system\\a", "bin"), "system\\a");
}

TEST(ModulePaths, BaseName) {
  EXPECT_EQ(PathBaseName("C:\\slides\\sa12.sld"), "sa12");
  EXPECT_EQ(PathBaseName("SA1"), "SA1");
}

TEST(ModulePaths, Wildcards) {
  EXPECT_TRUE(MatchWildcard("*.dwg", "A.DWG"));
  EXPECT_FALSE(MatchWildcard("*.dwg", "a.dwgx"));
  EXPECT_TRUE(MatchWildcard("*.*", "noext"));
  EXPECT_TRUE(MatchWildcard("a?c*", "abcdef"));
  EXPECT_FALSE(MatchWildcard("a?c", "ac"));
  EXPECT_TRUE(MatchWildcard("*a*b", "xxaxxab"));
  // "?" is one character, however many bytes it takes.
  EXPECT_TRUE(MatchWildcard("?.TXT", "\u4e2d.txt"));
  EXPECT_TRUE(MatchWildcard("a?b", "a\U0001F600b"));
  EXPECT_FALSE(MatchWildcard("??.txt", "\u4e2d.txt"));
  EXPECT_FALSE(MatchWildcard("*??.txt", "\u4e2d.txt"));
  EXPECT_TRUE(MatchWildcard("*?.txt", "a\u4e2d.txt"));
}

}  // namespace
