/*
 * The Lisp functions begin and end bracket a drawing command. begin saves and forces several
 * system variables, turns undo auto off and opens an undo group, and can make and set a layer
 * named by a template; end puts all of it back. One global CommandBracket holds the saved state
 * between the two calls, so a begin while a bracket is open only adds its layer.
 * ForgetCommandBracket is meant for a closing drawing, so the bracket drops pointers to it. setosm
 * turns its Lisp arguments into a mode for ChangeOsmode.
 */
#include "vok/drafting/command_bracket.h"

#include <cstdlib>

#include "common/result_buffers.h"
#include "platform/host/commands/commands.h"
#include "platform/host/database/entities.h"
#include "platform/host/documents/documents.h"
#include "vok/drafting/lisp_functions.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/editor/feature_switches.h"
#include "vok/spine/layer_codes.h"
#include "vok/spine/object_snap_modes.h"
#include "vok/spine/preselection.h"
#include "vok/spine/system_variables.h"

namespace {

// What the opening begin changed in the host, given back by the closing end.
struct CommandBracket {
  bool open = false;
  const Document* drawing = nullptr;  // where it was opened; none once that drawing has closed
  HostString savedLayer;
  // The defaults equal the values Open forces, which end treats as nothing to restore.
  short attdia = 0, attreq = 1, ucsfollow = 0, insunits = 0, osnapcoord = 0;
  HostString layerToRelock;  // empty when none
  const Document* relockDrawing = nullptr;  // whose begin noted it: only an end there locks it again
};

// Shared by every drawing; drawing and relockDrawing tell which drawing each part belongs to.
CommandBracket TheBracket;

// The layer's flags (group 70) from the layer table; false when there is no such layer.
bool LayerFlags(const HostString& name, int& flags) {
  // The owning wrapper releases the chain on return.
  OwnedChain record(acdbTblSearch(HostFromUtf8("LAYER"), name, 0));
  if (!record.chain) return false;
  const ResBuf* item = FindItem(record.chain, 70);
  // A record without group 70 reads as no flags.
  flags = item ? item->value.integer : 0;
  return true;
}

// A layer command cannot make a layer of no name, or take a name that is a
// pattern or a list.
bool UsableLayerName(const HostString& name) {
  return !name.empty() && name.find_first_of(HostFromUtf8(",*?")) == HostString::npos;
}

void Open(CommandBracket& bracket) {
  bracket.open = true;
  bracket.drawing = curDoc();
  bracket.savedLayer = TextVar("CLAYER");
  bracket.attdia = ShortVar("ATTDIA");
  bracket.attreq = ShortVar("ATTREQ");
  bracket.ucsfollow = ShortVar("UCSFOLLOW");
  // Each variable is written only when it differs from the forced value, and end compares against
  // the same values.
  if (bracket.attdia != 0) SetShortVar("ATTDIA", 0);
  if (bracket.attreq != 1) SetShortVar("ATTREQ", 1);
  if (bracket.ucsfollow != 0) SetShortVar("UCSFOLLOW", 0);
#if HOST_GEN > 15
  bracket.insunits = ShortVar("INSUNITS");
  if (bracket.insunits != 0) SetShortVar("INSUNITS", 0);
#endif
  bracket.osnapcoord = ShortVar("OSNAPCOORD");
  // Unlike the others, this one is always forced to 1 and always restored by end.
  SetShortVar("OSNAPCOORD", 1);
  // Undo auto is switched off and an undo group begun, so the work up to end's group close undoes
  // as one step.
  acedCommand({{RTSTR, HostFromUtf8(".undo")}, {RTSTR, HostFromUtf8("a")}, {RTSTR, HostFromUtf8("off")},
               {RTSTR, HostFromUtf8(".undo")}, {RTSTR, HostFromUtf8("g")}, {RTSTR, HostFromUtf8(".blipmode")},
               {RTSTR, HostFromUtf8("off")}});
}

// What begin asks of the layer besides its name.
struct LayerStyle {
  HostString colour;
  bool colourAlways = false;  // else only for a new layer
  HostString linetype;
  bool linetypeGiven = false, linetypeAlways = false;
  double lineweight = 0;
  bool lineweightGiven = false, lineweightAlways = false;
};

void SendLayerCommand(const HostString& name, bool exists, const LayerStyle& style) {
  ChainBuilder tokens;
  const HostString empty;
  tokens.AddString(HostFromUtf8(".layer"));
  // An existing layer is unlocked and thawed first, so making it current is not stopped by a lock
  // or freeze.
  if (exists) {
    for (const char* option : {"u", "t"}) {
      tokens.AddString(HostFromUtf8(option));
      tokens.AddString(name);
    }
  }
  tokens.AddString(HostFromUtf8("m"));
  tokens.AddString(name);
  // Colour is sent for a new layer, and for an existing one only when it is marked always.
  if (!style.colour.empty() && (style.colourAlways || !exists)) {
    tokens.AddString(HostFromUtf8("c"));
    const HostString rgb = HostFromUtf8("RGB:");
    // An RGB: colour goes as a true colour: RGB:255,0,0 sends c, t, 255,0,0.
    if (style.colour.compare(0, rgb.size(), rgb) == 0) {
      tokens.AddString(HostFromUtf8("t"));
      tokens.AddString(style.colour.substr(rgb.size()));
    } else {
      tokens.AddString(style.colour);
    }
    // The empty string answers the option's next prompt with its default; the last empty string
    // after all options ends the command.
    tokens.AddString(empty);
  }
  if (style.linetypeGiven && (style.linetypeAlways || !exists)) {
    tokens.AddString(HostFromUtf8("l"));
    tokens.AddString(style.linetype);
    tokens.AddString(empty);
  }
  if (style.lineweightGiven && (style.lineweightAlways || !exists)) {
    tokens.AddString(HostFromUtf8("lw"));
    // A lineweight of 0 is sent as default.
    if (style.lineweight == 0)
      tokens.AddString(HostFromUtf8("default"));
    else
      tokens.AddReal(style.lineweight);
    tokens.AddString(empty);
  }
  tokens.AddString(empty);
  acedCommand(tokens.Head());
}

// Reads what follows the template: [colour] [nil] [1|-1 linetype] [2|-2 lineweight],
// each recognised by its type. Answers the expansion mode of the template.
int ReadLayerStyle(ArgReader& in, LayerStyle& style, bool& colourGiven) {
  colourGiven = in.String(style.colour);
  if (colourGiven) {
    // A negative index is for a new layer only, without its sign.
    style.colourAlways = std::atoi(HostToUtf8(style.colour).c_str()) >= 0;
    if (!style.colourAlways) style.colour.erase(0, 1);
  }
  // A nil after the colour chooses expansion mode 2; anything else gives 1.
  const int mode = in.Type(RTNIL) ? 2 : 1;
  short flag = 0;
  // A copy to rewind to when the integer is not a linetype flag, so the same integer can be read
  // again as a lineweight flag.
  const ArgReader beforeFlag = in;
  if (in.Int(flag) && (flag == 1 || flag == -1)) {
    style.linetypeGiven = in.String(style.linetype);
    style.linetypeAlways = flag == 1;
  } else {
    in = beforeFlag;
  }
  // A lineweight flag counts only when another argument follows it.
  if (in.Int(flag) && (flag == 2 || flag == -2) && !in.AtEnd()) {
    style.lineweightGiven = true;
    style.lineweightAlways = flag == 2;
    in.Real(style.lineweight);  // anything else is 0, the default lineweight
  }
  return mode;
}

}  // namespace

void ForgetCommandBracket(const Document* closing) {
  // The relock note and the saved layer are dropped separately, since they can belong to different
  // drawings. open stays set, so the next end still restores the variables.
  if (TheBracket.relockDrawing == closing) {
    TheBracket.relockDrawing = nullptr;
    TheBracket.layerToRelock.clear();
  }
  if (TheBracket.drawing != closing) return;
  TheBracket.drawing = nullptr;
  TheBracket.savedLayer.clear();
}

int begin(const ResBuf* args) {
  ArgReader in(args);
  HostString layerTemplate;
  const bool withTemplate = in.String(layerTemplate);
  LayerStyle style;
  if (withTemplate) {
    bool colourGiven = false;
    const int mode = ReadLayerStyle(in, style, colourGiven);
    // Without a colour of its own the layer takes its code's, when it is new.
    layerTemplate = ExpandLayerCodes(layerTemplate, colourGiven ? nullptr : &style.colour, mode);
  }
  CommandBracket& bracket = TheBracket;
  // A begin while a bracket is open saves nothing again; only its layer is made.
  const bool opens = !bracket.open;
  bool exists = false;
  const bool usable = withTemplate && UsableLayerName(layerTemplate);
  if (usable) {
    int flags = 0;
    // Flags are read before the layer command unlocks the layer, and bit 4 marks it to be locked
    // again at end. An existing layer without that bit clears any earlier note.
    exists = LayerFlags(layerTemplate, flags);
    if (exists) {
      bracket.layerToRelock = (flags & 4) ? layerTemplate : HostString();
      bracket.relockDrawing = curDoc();
    }
  }
  // Open comes first so CLAYER is saved before the layer command makes the new layer current, and
  // so the layer change falls inside the undo group.
  if (opens) Open(bracket);
  if (usable) SendLayerCommand(layerTemplate, exists, style);
  return acedRetNil();
}

int end(const ResBuf* args) {
  // Runs even when the call returns early below.
  ForgetPreselection(curDoc());
  ArgReader in(args);
  short keep = 0;
  CommandBracket& bracket = TheBracket;
  // A first argument of 123 returns at once and leaves the bracket open; with no bracket open
  // there is nothing to restore.
  if ((in.Int(keep) && keep == 123) || !bracket.open) return acedRetVoid();
  // The layer, the undo group and the relock are put back only in the drawing they belong to.
  const bool opener = bracket.drawing == curDoc();
  const bool relockHere = !bracket.layerToRelock.empty() && bracket.relockDrawing == curDoc();
  if (opener && ShortVar("UNDOCTL") == 0) acedCommand({{RTSTR, HostFromUtf8(".undo")}, {RTSTR, HostFromUtf8("a")}});
  // The saved layer is thawed and made current again, and the noted layer is locked in the same
  // command, but only when the saved layer still exists.
  if (opener && !bracket.savedLayer.empty()) {
    int flags = 0;
    if (LayerFlags(bracket.savedLayer, flags)) {
      ChainBuilder tokens;
      tokens.AddString(HostFromUtf8(".layer"));
      for (const char* option : {"t", "s"}) {
        tokens.AddString(HostFromUtf8(option));
        tokens.AddString(bracket.savedLayer);
      }
      if (relockHere) {
        tokens.AddString(HostFromUtf8("lo"));
        tokens.AddString(bracket.layerToRelock);
      }
      tokens.AddString(HostString());
      acedCommand(tokens.Head());
    }
  } else if (!opener && relockHere) {
    if (int flags = 0; LayerFlags(bracket.layerToRelock, flags))
      acedCommand({{RTSTR, HostFromUtf8(".layer")},
                   {RTSTR, HostFromUtf8("lo")},
                   {RTSTR, bracket.layerToRelock},
                   {RTSTR, HostString()}});
  }
  // Cleared in whichever drawing end runs.
  bracket.savedLayer.clear();
  bracket.layerToRelock.clear();
  bracket.relockDrawing = nullptr;
  SetShortVar("OSNAPCOORD", bracket.osnapcoord);
  // The same call setosm makes when given no arguments.
  ChangeOsmode(-1, 0);
  if (bracket.attdia != 0) SetShortVar("ATTDIA", bracket.attdia);
  if (bracket.attreq != 1) SetShortVar("ATTREQ", bracket.attreq);
  if (bracket.ucsfollow != 0) SetShortVar("UCSFOLLOW", bracket.ucsfollow);
#if HOST_GEN > 15
  if (bracket.insunits != 0) SetShortVar("INSUNITS", bracket.insunits);
#endif
  ResBuf* blip = nullptr;
  // Blips stay off only when the Lisp symbol T_BLIP holds T; any other value, or none, turns them
  // on.
  const bool blipsOff = acedGetSym(HostFromUtf8("T_BLIP"), &blip) == RTNORM && blip && blip->type == RTT;
  acutRelRb(blip);
  acedCommand({{RTSTR, HostFromUtf8(".blipmode")}, {RTSTR, HostFromUtf8(blipsOff ? "off" : "on")},
               {RTSTR, HostFromUtf8(".highlight")}, {RTSHORT, 1}});
  // Closes the undo group begun by Open and turns undo auto back on, in the opening drawing only.
  if (opener)
    acedCommand({{RTSTR, HostFromUtf8(".undo")}, {RTSTR, HostFromUtf8("e")}, {RTSTR, HostFromUtf8(".undo")},
                 {RTSTR, HostFromUtf8("a")}, {RTSTR, HostFromUtf8("on")}});
  bracket.open = false;
  bracket.drawing = nullptr;
  return acedRetVoid();
}

int setosm(const ResBuf* args) {
  ArgReader in(args);
  short mode = 0;
  short n = 0;
  // No argument gives mode -1, nil gives -3 and T gives -2; any other non-integer answers nil.
  if (in.AtEnd()) {
    mode = -1;
  } else if (in.Type(RTNIL)) {
    mode = -3;
  } else if (in.Type(RTT)) {
    mode = -2;
  } else if (in.Int(n)) {
    // An integer above OsmodeSuspended is reduced by it. With snap helpers switched off, any other
    // integer except OsmodeSuspended itself becomes 0.
    if (n > OsmodeSuspended)
      mode = static_cast<short>(n - OsmodeSuspended);
    else if (!FeatureSwitches.snapHelpers && n != OsmodeSuspended)
      mode = 0;
    else
      mode = n;
  } else {
    return acedRetNil();
  }
  short clearBits = 0;
  // An optional second integer; it stays 0 when absent.
  in.Int(clearBits);
  const int16_t written = ChangeOsmode(mode, clearBits);
  // A result of -1 is answered as T, and anything else as the integer.
  return written == -1 ? acedRetT() : acedRetInt(written);
}
