// The host's colour dialog, run from queued dialog actions (host-input's
// (dialog ACTION ARG ...)); each choice confirms the dialog at once:
//   (dialog "index" N)                 index colour N, 1 to 255 (index tab)
//   (dialog "rgb" R G B)               a true colour, each 0 to 255 (true-colour tab)
//   (dialog "book" BOOK NAME R G B)    a colour-book colour (colour-book tab)
//   (dialog "bylayer") (dialog "byblock")   only where the dialog offers them
//   (dialog "ok")                      the colour the dialog opened on
//   (dialog "cancel")
// A choice the dialog does not offer, or with a value out of range, is passed over
// and the dialog waits for the next action. With no action queued a batch run
// cancels and an interactive one reads an action from the console.
#include <charconv>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "platform/host/colors.h"
#include "platform/host/host_control.h"
#include "platform/host/input/input.h"
#include "platform/host/output.h"
#include "platform/host/scripting/scripting.h"

namespace {

struct Opening {
  HostColor start;
  bool allowMetaColor = true;
  HostColor layerColor;
  int tabs = 0;
};

std::vector<Opening>& Openings() {
  static std::vector<Opening> openings;
  return openings;
}

std::string ColourText(const HostColor& color) {
  switch (color.method()) {
    case HostColor::Method::ByLayer: return "BYLAYER";
    case HostColor::Method::ByBlock: return "BYBLOCK";
    case HostColor::Method::ByIndex: return std::to_string(color.colorIndex());
    case HostColor::Method::ByColor: break;
  }
  return "RGB:" + std::to_string(color.red()) + "," + std::to_string(color.green()) + "," +
         std::to_string(color.blue());
}

bool Number(const std::string& text, int least, int most, int& out) {
  const char* end = text.data() + text.size();
  return !text.empty() && std::from_chars(text.data(), end, out).ptr == end && out >= least && out <= most;
}

// The red, green and blue at args[first...].
bool Rgb(const std::vector<std::string>& args, std::size_t first, HostColor& color) {
  int c[3];
  if (args.size() < first + 3) return false;
  for (int i = 0; i < 3; ++i)
    if (!Number(args[first + i], 0, 255, c[i])) return false;
  color.setRGB(static_cast<std::uint8_t>(c[0]), static_cast<std::uint8_t>(c[1]), static_cast<std::uint8_t>(c[2]));
  return true;
}

// The next action: queued, else read from the console; a batch run or the end of
// the console's input cancels.
std::vector<std::string> NextAction(const Opening& opening) {
  InputEvent event;
  while (HostNextInput(event)) {
    if (event.kind != InputKind::DialogAction) continue;
    std::vector<std::string> words{HostToUtf8(event.text)};
    for (const HostString& arg : event.args) words.push_back(HostToUtf8(arg));
    return words;
  }
  if (HostCurrentOptions().batch) return {"cancel"};
  HostPrintUtf8("\n[Select Color] " + ColourText(opening.start) +
                "\n  index N | rgb R G B | book BOOK NAME R G B" +
                (opening.allowMetaColor ? " | bylayer | byblock" : "") + " | ok | cancel\n对话框> ");
  std::string line;
  if (!std::getline(std::cin, line)) return {"cancel"};
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string word; in >> word;) words.push_back(word);
  return words.empty() ? NextAction(opening) : words;
}

// Answers whether the action ends the dialog, and with it whether it chose a colour.
bool Apply(const Opening& opening, const std::vector<std::string>& words, HostColor& chosen, bool& confirmed) {
  const std::string& action = words[0];
  const std::vector<std::string> args(words.begin() + 1, words.end());
  confirmed = true;
  if (action == "cancel") {
    confirmed = false;
    return true;
  }
  if (action == "ok") {
    chosen = opening.start;
    return true;
  }
  if ((action == "bylayer" || action == "byblock") && opening.allowMetaColor)
    return chosen.setColorIndex(action == "bylayer" ? 256 : 0);
  int index = 0;
  if (action == "index" && (opening.tabs & 1) && !args.empty() && Number(args[0], 1, 255, index))
    return chosen.setColorIndex(index);
  if (action == "rgb" && (opening.tabs & 2)) return Rgb(args, 0, chosen);
  if (action == "book" && (opening.tabs & 4) && Rgb(args, 2, chosen)) {
    chosen.setNames(HostFromUtf8(args[1]), HostFromUtf8(args[0]));
    return true;
  }
  return false;
}

// "colour-dialogs": every colour dialog opened since the last take, as
// (START ALLOW-META LAYER-COLOUR TABS): START and LAYER-COLOUR "BYLAYER",
// "BYBLOCK", an index as text or "RGB:r,g,b"; ALLOW-META T or nil; TABS the
// integer the dialog was given.
ResBuf* TakeOpenings() {
  ChainBuilder chain;
  for (const Opening& opening : Openings()) {
    chain.OpenList();
    chain.AddString(HostFromUtf8(ColourText(opening.start)));
    chain.Add(opening.allowMetaColor ? RTT : RTNIL);
    chain.AddString(HostFromUtf8(ColourText(opening.layerColor)));
    chain.AddLong(opening.tabs);
    chain.CloseList();
  }
  Openings().clear();
  return chain.Release();
}

const bool registered = [] {
  HostRegisterRecorder("colour-dialogs", TakeOpenings);
  return true;
}();

}  // namespace

bool acedSetColorDialogTrueColor(HostColor& color, bool allowMetaColor, const HostColor& currentLayerColor,
                                 int tabs) {
  const Opening opening{color, allowMetaColor, currentLayerColor, tabs};
  Openings().push_back(opening);
  for (;;) {
    HostColor chosen;
    bool confirmed = false;
    if (!Apply(opening, NextAction(opening), chosen, confirmed)) continue;
    if (confirmed) color = chosen;
    return confirmed;
  }
}
