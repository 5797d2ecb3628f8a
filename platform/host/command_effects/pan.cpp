// PAN at the command line: the real-time pan, which moves the view with the mouse
// until Enter ends it. No drag reaches it here, so the view stays where it is.
#include "platform/host/command_effects/command_engine.h"

namespace {

CommandTask Pan(CommandPrompts& prompts) {
  for (;;) {
    const CommandAnswer answer = co_await prompts.Next();
    if (answer.Empty()) co_return;
    CommandPrompts::Refuse("Press ESC or ENTER to exit.");
  }
}

const bool defined = (HostDefineCommand("PAN", Pan, true), true);

}  // namespace
