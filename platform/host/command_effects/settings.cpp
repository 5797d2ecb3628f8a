// Commands that set one drawing setting: BLIPMODE, and the system variables that
// also run as commands (HIGHLIGHT, EXPERT, LTSCALE); Enter keeps the value. REGEN
// redraws, which the stand-in has nothing to do for.
#include "platform/host/command_effects/command_engine.h"

namespace {

// Shared by HIGHLIGHT and EXPERT; the range check comes before the cast to short, so a stored
// value always lies between low and high, and Enter leaves the variable unchanged.
CommandTask SetInteger(CommandPrompts& prompts, const char* name, long low, long high) {
  for (;;) {
    const CommandAnswer answer = co_await prompts.Next();
    long value = 0;
    if (answer.Empty()) co_return;
    if (answer.Integer(value) && value >= low && value <= high) {
      SetCommandVar(name, static_cast<short>(value));
      co_return;
    }
    CommandPrompts::Refuse("Requires an integer between " + std::to_string(low) + " and " + std::to_string(high) + ".");
  }
}

CommandTask Blipmode(CommandPrompts& prompts) {
  for (;;) {
    const CommandAnswer answer = co_await prompts.Next();
    if (answer.Empty()) co_return;
    if (answer.Is("ON") || answer.Is("OFF")) {
      // ON stores 1 and OFF stores 0.
      SetCommandVar("BLIPMODE", static_cast<short>(answer.Is("ON") ? 1 : 0));
      co_return;
    }
    CommandPrompts::Refuse("Invalid option keyword.");
  }
}

CommandTask Highlight(CommandPrompts& prompts) { return SetInteger(prompts, "HIGHLIGHT", 0, 1); }
CommandTask Expert(CommandPrompts& prompts) { return SetInteger(prompts, "EXPERT", 0, 5); }

CommandTask Ltscale(CommandPrompts& prompts) {
  for (;;) {
    const CommandAnswer answer = co_await prompts.Next();
    double scale = 0;
    if (answer.Empty()) co_return;
    // Zero and negative scales are refused and asked for again.
    if (answer.Number(scale) && scale > 0) {
      SetCommandVar("LTSCALE", scale);
      co_return;
    }
    CommandPrompts::Refuse("Requires a positive number.");
  }
}

// Ends at once without prompting.
CommandTask Regen(CommandPrompts&) { co_return; }

// The lambda runs once during static initialisation and registers all five commands.
const bool defined = [] {
  HostDefineCommand("BLIPMODE", Blipmode);
  HostDefineCommand("HIGHLIGHT", Highlight);
  HostDefineCommand("EXPERT", Expert);
  HostDefineCommand("LTSCALE", Ltscale);
  HostDefineCommand("REGEN", Regen);
  return true;
}();

}  // namespace
