#pragma once

#include <string>

#include "platform/host/documents/editor.h"
#include "platform/host/host_control.h"
#include "tests/support/drawing_fixture.h"
#include "tests/support/vok_host.h"

// The main module loaded, with helpers to open small drawings and to bracket
// messages by a LISP command under way.
class EditorTest : public VokHostTest {
 protected:
  // Writes a DXF file of the given table records and entities (group lines) into
  // the program folder and opens it; answers the LISP form of its path.
  std::string OpenDrawing(const std::string& name, const std::string& tables, const std::string& blocks,
                          const std::string& entities) {
    std::string path = WriteDrawing(folder_, name, tables, blocks, entities);
    Eval("(host-open-drawing \"" + path + "\")");
    return path;
  }

  static std::string DimensionStyle(const std::string& name, const std::string& dimscale) {
    return "0\nTABLE\n2\nDIMSTYLE\n70\n1\n0\nDIMSTYLE\n2\n" + name + "\n70\n0\n40\n" + dimscale + "\n0\nENDTAB\n";
  }

  static void LispStarts(const char* line) { HostNotifyEditor(EditorEvent::LispWillStart, HostFromUtf8(line)); }
  static void LispEnds() { HostNotifyEditor(EditorEvent::LispEnded); }
};
