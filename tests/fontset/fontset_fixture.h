#pragma once

#include <string>
#include <vector>

#include "tests/support/vok_host.h"

// The host with the font-settings module loaded (after the main module when
// withMain), SHX fonts in the program folder (the current folder) and in
// "extra/" and "later/" beside it, and a pinned font configuration.
class FontSetTest : public HostTest {
 protected:
  void SetUp() override;
  void TearDown() override;
  virtual bool WithMain() const { return false; }

  // A configuration entry under the APP_DATA prefix the tests set.
  std::string Entry(const std::string& name);
  void SetEntry(const std::string& name, const std::string& value);
  // Queues a dialog action; arguments are UTF-8.
  void Act(const std::string& action, const std::vector<std::string>& args = {});
  // The dialogs shown since the last call, as their lines at opening and end.
  std::vector<std::string> Dialogs();
  // Opens a drawing holding text styles "HZ" (SHX, width factor 0.7) and "TT"
  // (TrueType 宋体, width factor 0.9).
  void OpenStyledDrawing();

 private:
  std::string savedFolder_;
};

class FontSetVokTest : public FontSetTest {
 protected:
  bool WithMain() const override { return true; }
};

const char* FontModuleName();
