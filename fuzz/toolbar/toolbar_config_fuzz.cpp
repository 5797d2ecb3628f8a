#include <cstdint>
#include <string>
#include <vector>

#include "platform/host/desktop/desktop_control.h"
#include "platform/host/host_control.h"
#include "platform/host/output.h"
#include "toolbar/toolbar_config.h"
#include "toolbar/toolbar_positions.h"

// Marker messages are recorded, not printed.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  HostSetEcho(false);
  return 0;
}

// Toolbar.config on hostile bytes: the reader's lines, the marker check, every
// block's header and button fields, and the position scan with a record for every
// header name found, so that headers are rewritten too.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> raw = SplitTextLines({reinterpret_cast<const char*>(data), size});
  ConfigLines lines;
  AppendConfigLines(raw, lines);
  PositionRecords records;
  int listStart = 0, listEnd = 0;
  if (CheckConfigMarkers(lines, listStart, listEnd)) {
    int blockStart = listStart, blockEnd = listStart;
    while (FindNextToolbarBlock(blockStart, blockEnd, listEnd, lines)) {
      for (int i = blockStart + 1; i < blockEnd; ++i) {
        std::vector<std::u16string> fields;
        SplitFields(lines[static_cast<std::size_t>(i)], u'$', fields);
        if (i == blockStart + 1 && !fields.empty()) records[Trim(fields[0])] = PositionRecord(Trim(fields[0]), u"浮", -1, 7, 2);
      }
    }
  }
  win::HostTakeMessageBoxes();
  HostTakeTranscript();
  UpdateConfigText(raw, records);
  return 0;
}
