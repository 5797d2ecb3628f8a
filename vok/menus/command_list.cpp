// lspidx: the product's command lists from the command index and the favourites.
#include "platform/host/config.h"
#include "vok/menus/command_index.h"
#include "vok/menus/lisp_functions.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/config_entry.h"
#include "vok/spine/module_values.h"
#include "vok/spine/text_file.h"

namespace {

// Parsed index records, kept across calls until lspidx is passed T.
std::vector<CommandRecord<ACHAR>> commandIndex;
FavouriteList favourites;
bool commandIndexLoaded = false;

void LoadCommandIndex() {
  HostString path, text;
  // A missing or unreadable index keeps the previous records and leaves the flag false, so the
  // next call tries again.
  if (acedFindFile(HostFromUtf8("vokindx.dat"), path) == RTNORM && ReadHostTextFile(path, text)) {
    commandIndex = ParseCommandIndex<ACHAR>(text);
    commandIndexLoaded = true;
  }
  HostString configured;
  const bool read = ReadProductConfig(HostFromUtf8("LSPCMD"), 512, configured);
  // Favourites are reloaded on every load, whether or not the index was read.
  LoadFavourites(configured, read, ProductKind, favourites);
}

}  // namespace

int lspidx(const ResBuf* args) {
  ArgReader in(args);
  // A leading T forces the index and favourites to be read again.
  if (in.Type(RTT)) commandIndexLoaded = false;
  if (!commandIndexLoaded) LoadCommandIndex();
  ChainBuilder chain;
  for (const auto& [command, label] : CommandListPairs(favourites, commandIndex)) {
    chain.OpenList();
    chain.AddString(command);
    chain.AddString(label);
    chain.CloseList();
  }
  // When there are no pairs, the answer is nil.
  if (!chain.Head()) return acedRetNil();
  ResBuf* list = chain.Release();
  const int status = ReturnListOfLists(list);
  // The chain is released here after answering, since ReturnListOfLists leaves that to the caller.
  acutRelRb(list);
  return status;
}
