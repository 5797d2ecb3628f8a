/*
 * Opens the help viewer at a command's topic. LoadHelpIndex fills helpIndex once, and
 * ShowCommandHelp looks the command up there and builds the address from HelpFilePath. Until the
 * index is loaded, every lookup gives -1.
 */
#include "vok/spine/editor/command_help.h"

#include <vector>

#include "platform/host/desktop/html_help.h"
#include "platform/host/desktop/message_box.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/editor/editor_input_state.h"
#include "vok/spine/editor/help_index.h"
#include "vok/spine/text_file.h"

HostString HelpFilePath;

namespace {

std::vector<HelpTopic<ACHAR>> helpIndex;

}  // namespace

bool LoadHelpIndex(HostStringView fileName) {
  // An index that parsed to no entries counts as not loaded, so the file is read again on the next
  // call.
  if (!helpIndex.empty()) return true;
  // The help file's folder: its path without the 7 characters of "vok.chm".
  HostString path = HelpFilePath.size() >= 7 ? HelpFilePath.substr(0, HelpFilePath.size() - 7) : HostString();
  path += fileName;
  HostString text;
  if (!ReadHostTextFile(path, text)) return false;
  helpIndex = ParseHelpIndex<ACHAR>(text);
  return true;
}

int FindHelpTopic(HostStringView command) {
  for (std::size_t i = 0; i < helpIndex.size(); ++i)
    if (HostEqualNoCase(helpIndex[i].command, command)) return static_cast<int>(i);
  return -1;
}

void FreeHelpIndex() { helpIndex.clear(); }

int ShowCommandHelp(HostStringView command) {
  const int i = FindHelpTopic(command);
  if (i < 0) return -1;
  const HostString address = HelpAddress<ACHAR>(HelpFilePath, helpIndex[static_cast<std::size_t>(i)]);
  // An exception from the viewer shows a message box and counts as the topic not opening.
  try {
    return win::HtmlHelp(nullptr, address, win::HH_DISPLAY_TOPIC, 0) != nullptr ? 1 : 0;
  } catch (...) {
    win::MessageBox(HostFromUtf8("帮助系统出错"), HostStringView(), win::MB_OK);
    return 0;
  }
}

int do_help(const ResBuf* args) {
  ArgReader in(args);
  HostString command;
  // Without a string argument, the name is the one the editor reactor took from the last "(C:"
  // call. The result of ShowCommandHelp is dropped.
  if (!in.String(command)) command = InputState.runningCommandName;
  ShowCommandHelp(command);
  return acedRetNil();
}
