#include "platform/host/views/temporary_graphics.h"

#include <algorithm>
#include <utility>

#include "platform/host/host_control.h"
#include "platform/host/host_state.h"
#include "platform/host/resbuf.h"
#include "platform/host/scripting/scripting.h"

namespace {

std::vector<GrDrawRecord>& Drawn() {
  static auto* drawn = new std::vector<GrDrawRecord>();
  return *drawn;
}

std::vector<GrDrawRecord>& Shown() {
  static auto* shown = new std::vector<GrDrawRecord>();
  return *shown;
}

struct TextRecord {
  int box;
  HostString text;
};

std::vector<TextRecord>& Texts() {
  static auto* texts = new std::vector<TextRecord>();
  return *texts;
}

bool SamePoint(const double a[3], const double b[3]) { return a[0] == b[0] && a[1] == b[1] && a[2] == b[2]; }

bool SameVector(const GrDrawRecord& a, const GrDrawRecord& b) {
  return (SamePoint(a.from, b.from) && SamePoint(a.to, b.to)) || (SamePoint(a.from, b.to) && SamePoint(a.to, b.from));
}

// A vector of no length is a dot on the screen, shown and XOR-removed like any
// other: the drags mark their base point with one and take it off at the end.
void Show(const GrDrawRecord& record) {
  auto& shown = Shown();
  if (record.colour == -1) {
    auto same = std::find_if(shown.begin(), shown.end(), [&](const GrDrawRecord& s) { return SameVector(s, record); });
    if (same != shown.end()) {
      shown.erase(same);
      return;
    }
  }
  shown.push_back(record);
}

// "overlay": the vectors shown now, each (from to colour), points in the UCS; the
// query leaves them shown. "grtext": each text written into a screen field since
// the last call, as (box "text").
const bool graphicsRecorders = [] {
  HostRegisterRecorder("overlay", [] {
    ChainBuilder chain;
    for (const GrDrawRecord& v : Shown()) {
      chain.OpenList();
      chain.AddPoint(v.from);
      chain.AddPoint(v.to);
      chain.AddInt(static_cast<short>(v.colour));
      chain.CloseList();
    }
    return chain.Release();
  });
  HostRegisterRecorder("grtext", [] {
    ChainBuilder chain;
    for (const TextRecord& t : std::exchange(Texts(), {})) {
      chain.OpenList();
      chain.AddInt(static_cast<short>(t.box));
      chain.AddString(t.text);
      chain.CloseList();
    }
    return chain.Release();
  });
  return true;
}();

}  // namespace

int acedGrDraw(const double from[3], const double to[3], int colour, int highlight) {
  GrDrawRecord record{{from[0], from[1], from[2]}, {to[0], to[1], to[2]}, colour, highlight};
  Drawn().push_back(record);
  Show(record);
  return RTNORM;
}

int acedGrText(int box, HostStringView text, int) {
  Texts().push_back({box, HostString(text)});
  return RTNORM;
}

std::vector<GrDrawRecord> HostTakeGrDraws() {
  std::vector<GrDrawRecord> taken;
  taken.swap(Drawn());
  return taken;
}

std::vector<GrDrawRecord> HostShownVectors() { return Shown(); }

void HostClearOverlay() { Shown().clear(); }

void ResetTemporaryGraphics() {
  Drawn().clear();
  Shown().clear();
  Texts().clear();
}
