/*
 * Brings a drawing file's model space into the working drawing as a block, renaming one of the
 * file's layers first. flmodlayer finds the file on the host's search path, takes the block name
 * from SplitPathParts of the found path, and silences echo around InsertRenamed. InsertRenamed
 * stops at the first failing step, and any error's host text is shown in a message box.
 */
#include <vector>

#include "common/result_buffers.h"
#include "common/text_fields.h"
#include "platform/host/config.h"
#include "platform/host/database/side_databases.h"
#include "platform/host/desktop/message_box.h"
#include "platform/host/views/sysvars.h"
#include "vok/side_databases/lisp_functions.h"
#include "vok/spine/arg_reader.h"
#include "vok/spine/system_variables.h"

namespace {

// Renames the layer oldName (never "0") of the drawing file and defines the file's
// model space as the block blockName of the working drawing.
ErrorStatus InsertRenamed(const HostString& file, HostStringView oldName, HostStringView newName,
                          const HostString& blockName) {
  // The side database is deleted on every path below, also when reading the file fails.
  HostDatabase* side = acdbNewDatabase(false);
  ErrorStatus status = readDwgFile(side, file);
  std::vector<AcDbObjectId> layers;
  if (status == eOk) status = getLayerRecords(side, layers);
  for (const AcDbObjectId& layer : layers) {
    HostString name;
    if (status == eOk) status = getName(layer, name);
    // A failed name read ends the loop, and the carried status then skips the insert.
    if (status != eOk) break;
    // Layer "0" is never renamed, even when oldName is "0"; both comparisons ignore case.
    if (!HostEqualNoCase(name, HostFromUtf8("0")) && HostEqualNoCase(name, oldName)) status = setName(layer, newName);
  }
  if (status == eOk) status = insert(acdbWorkingDatabase(), blockName, side);
  acdbDeleteDatabase(side);
  return status;
}

}  // namespace

int flmodlayer(const ResBuf* args) {
  ArgReader reader(args);
  HostString file, oldName, newName, found;
  if (!reader.String(file) || !reader.String(oldName) || !reader.String(newName)) return acedRetNil();
  if (acedFindFile(file, found) != RTNORM) return acedRetNil();
  // Only cmdecho is restored to its saved value; nomutt is set back to 0 afterwards.
  const short cmdecho = ShortVar("cmdecho");
  SetShortVar("cmdecho", 0);
  SetShortVar("nomutt", 1);
  const HostString blockName = SplitPathParts<ACHAR>(found)[2];
  const ErrorStatus status = InsertRenamed(found, oldName, newName, blockName);
  if (status != eOk) win::MessageBox(acadErrorStatusText(status), HostStringView(), win::MB_OK);
  SetShortVar("cmdecho", cmdecho);
  SetShortVar("nomutt", 0);
  return RetBool(status == eOk);
}
