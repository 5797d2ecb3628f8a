// What a user waits for on a large drawing, in a host with the main module
// loaded: opening a drawing of linear dimensions (each a DIMENSION drawn by a
// block of its own: dimension line, extension lines, arrowheads and the measure
// as MTEXT), each beside a solid fill with an arched side and an ellipse, and,
// each right after the drawing was opened, ZOOM E, a double-click on empty
// space, pickss there and vr_ssext of every entity. Then a
// double-click on a tree of blocks, four references a level, as deep as the
// argument, and gete on a drawing of texts on many layers.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "bench/support/vok_host_main.h"
#include "platform/host/documents/documents.h"
#include "platform/host/host_control.h"
#include "platform/host/output.h"
#include "platform/lisp/lisp.h"
#include "tests/support/vok_host.h"

namespace {

std::string g_folder;

void Eval(const std::string& source) {
  lisp::EvalSource(*curDoc()->lisp, HostFromUtf8(source), false);
  HostPumpMessages(true);
  HostRunPendingCommands();
  HostTakeTranscript();
}

std::string Line(double x1, double y1, double x2, double y2) {
  char text[160];
  std::snprintf(text, sizeof text, "0\nLINE\n8\nDIM\n10\n%g\n20\n%g\n11\n%g\n21\n%g\n", x1, y1, x2, y2);
  return text;
}

std::string Arrow(double x, double y, double direction) {
  char text[200];
  std::snprintf(text, sizeof text, "0\nSOLID\n8\nDIM\n10\n%g\n20\n%g\n11\n%g\n21\n%g\n12\n%g\n22\n%g\n13\n%g\n23\n%g\n",
                x, y, x + 25 * direction, y + 6, x + 25 * direction, y - 6, x + 25 * direction, y - 6);
  return text;
}

// A solid fill over the 600 by 100 rectangle from (x, y), its top arched up by
// 50, as a polyline path and as edges in turn.
std::string Fill(double x, double y, bool edges) {
  char text[700];
  if (edges)
    std::snprintf(text, sizeof text,
                  "0\nHATCH\n8\nFILL\n10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n1\n93\n4\n"
                  "72\n1\n10\n%g\n20\n%g\n11\n%g\n21\n%g\n72\n1\n10\n%g\n20\n%g\n11\n%g\n21\n%g\n"
                  "72\n2\n10\n%g\n20\n%g\n40\n925\n50\n71.075355583948\n51\n108.924644416052\n73\n1\n"
                  "72\n1\n10\n%g\n20\n%g\n11\n%g\n21\n%g\n97\n0\n75\n0\n76\n1\n98\n0\n",
                  x, y, x + 600, y, x + 600, y, x + 600, y + 100, x + 300, y - 775, x, y + 100, x, y);
  else
    std::snprintf(text, sizeof text,
                  "0\nHATCH\n8\nFILL\n10\n0\n20\n0\n30\n0\n2\nSOLID\n70\n1\n71\n0\n91\n1\n92\n2\n72\n1\n73\n1\n"
                  "93\n4\n10\n%g\n20\n%g\n42\n0\n10\n%g\n20\n%g\n42\n0\n10\n%g\n20\n%g\n42\n0.16666666666666666\n"
                  "10\n%g\n20\n%g\n42\n0\n97\n0\n75\n0\n76\n1\n98\n0\n",
                  x, y, x + 600, y, x + 600, y + 100, x, y + 100);
  return text;
}

std::string Ellipse(double x, double y) {
  char text[200];
  std::snprintf(text, sizeof text, "0\nELLIPSE\n8\nFILL\n10\n%g\n20\n%g\n11\n80\n21\n0\n40\n0.5\n", x, y);
  return text;
}

// n horizontal dimensions of 800 in rows of 100, each with its block *Dk, a fill
// below it and an ellipse in the fill.
std::string DimensionDrawing(int n) {
  std::string blocks, entities;
  char text[400];
  for (int k = 0; k < n; ++k) {
    const double x = (k % 100) * 1000.0, y = (k / 100) * 300.0, line = y + 150;
    std::snprintf(text, sizeof text, "0\nBLOCK\n8\n0\n2\n*D%d\n70\n1\n10\n0\n20\n0\n30\n0\n", k);
    blocks += text;
    blocks += Line(x, line, x + 800, line) + Line(x, y, x, line + 20) + Line(x + 800, y, x + 800, line + 20) +
              Arrow(x, line, 1) + Arrow(x + 800, line, -1);
    std::snprintf(text, sizeof text, "0\nMTEXT\n8\nDIM\n10\n%g\n20\n%g\n40\n50\n71\n8\n1\n800\n0\nENDBLK\n", x + 400,
                  line + 10);
    blocks += text;
    std::snprintf(text, sizeof text,
                  "0\nDIMENSION\n8\nDIM\n2\n*D%d\n10\n%g\n20\n%g\n11\n%g\n21\n%g\n70\n32\n13\n%g\n23\n%g\n14\n%g\n24\n%g\n",
                  k, x + 800, line, x + 400, line + 10, x, y, x + 800, y);
    entities += text + Fill(x + 100, y - 120, k % 2) + Ellipse(x + 400, y - 60);
  }
  return "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

// Blocks B0 ... B<levels-1>: the last holds a line, each other four references
// of the next side by side; model space one reference of B0.
std::string TreeDrawing(int levels) {
  std::string blocks;
  char text[200];
  for (int k = 0; k < levels; ++k) {
    std::snprintf(text, sizeof text, "0\nBLOCK\n2\nB%d\n70\n0\n10\n0\n20\n0\n", k);
    blocks += text;
    if (k == levels - 1) {
      blocks += Line(0, 0, 10, 10);
    } else {
      const double size = 20.0 * (1 << (levels - k - 2));
      for (int i = 0; i < 4; ++i) {
        std::snprintf(text, sizeof text, "0\nINSERT\n2\nB%d\n10\n%g\n20\n%g\n", k + 1, (i & 1) * size, (i >> 1) * size);
        blocks += text;
      }
    }
    blocks += "0\nENDBLK\n";
  }
  return "0\nSECTION\n2\nBLOCKS\n" + blocks + "0\nENDSEC\n0\nSECTION\n2\nENTITIES\n0\nINSERT\n2\nB0\n10\n0\n20\n0\n" +
         "0\nENDSEC\n0\nEOF\n";
}

// n texts without a width factor of their own (their style gives it) in rows of
// 100, each on one of 2,000 layers.
std::string TextDrawing(int n) {
  constexpr int kLayers = 2000;
  std::string layers = "0\nSECTION\n2\nTABLES\n0\nTABLE\n2\nLAYER\n", entities;
  char text[200];
  for (int k = 0; k < kLayers; ++k) {
    std::snprintf(text, sizeof text, "0\nLAYER\n2\nL%d\n70\n0\n62\n7\n6\nCONTINUOUS\n", k);
    layers += text;
  }
  for (int k = 0; k < n; ++k) {
    std::snprintf(text, sizeof text, "0\nTEXT\n8\nL%d\n10\n%d\n20\n%d\n40\n2.5\n1\nROOM %d\n", k % kLayers,
                  (k % 100) * 100, (k / 100) * 10, k);
    entities += text;
  }
  return layers + "0\nENDTAB\n0\nENDSEC\n0\nSECTION\n2\nENTITIES\n" + entities + "0\nENDSEC\n0\nEOF\n";
}

std::string Write(const std::string& name, const std::string& content) {
  const std::string path = g_folder + "/" + name;
  std::ofstream(path) << content;
  return path;
}

void Open(const std::string& path) {
  Eval("(host-open-drawing \"" + path + "\") (allonf 2 T) (setvar \"VIEWSIZE\" 600.0)");
}

// The operation, each time on the drawing just opened.
void AfterOpening(benchmark::State& state, const std::string& path, const std::string& operation) {
  for (auto _ : state) {
    state.PauseTiming();
    Open(path);
    state.ResumeTiming();
    Eval(operation);
  }
}

std::string Dimensions(int n) { return Write("dimensions" + std::to_string(n) + ".dxf", DimensionDrawing(n)); }

void BM_OpenDimensions(benchmark::State& state) {
  const std::string path = Dimensions(static_cast<int>(state.range(0)));
  for (auto _ : state) Open(path);
}

void BM_ZoomExtents(benchmark::State& state) {
  AfterOpening(state, Dimensions(static_cast<int>(state.range(0))), "(command \"ZOOM\" \"E\")");
}

void BM_DoubleClickEmptySpace(benchmark::State& state) {
  AfterOpening(state, Dimensions(static_cast<int>(state.range(0))),
               "(host-input '(mouse-move 5 5) '(double-click 5 5))");
}

void BM_PickssEmptySpace(benchmark::State& state) {
  AfterOpening(state, Dimensions(static_cast<int>(state.range(0))), "(pickss '(500 -500))");
}

void BM_SsextDimensions(benchmark::State& state) {
  AfterOpening(state, Dimensions(static_cast<int>(state.range(0))), "(vr_ssext (ssget \"X\"))");
}

void BM_DoubleClickTree(benchmark::State& state) {
  AfterOpening(state, Write("tree.dxf", TreeDrawing(static_cast<int>(state.range(0)))),
               "(host-input '(mouse-move 400 300) '(double-click 400 300))");
}

// A pick on empty space below the texts, where gete looks at every one of them.
void BM_GeteTexts(benchmark::State& state) {
  AfterOpening(state, Write("texts.dxf", TextDrawing(static_cast<int>(state.range(0)))),
               "(host-input '(point 500 -500)) (gete \"p\")");
}

}  // namespace

BENCHMARK(BM_OpenDimensions)->Arg(1500)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ZoomExtents)->Arg(1500)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DoubleClickEmptySpace)->Arg(1500)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PickssEmptySpace)->Arg(1500)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_SsextDimensions)->Arg(1500)->Arg(3000)->Arg(10000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_DoubleClickTree)->Arg(6)->Arg(8)->Arg(10)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK(BM_GeteTexts)->Arg(20000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) { return RunBenchmarksInVokHost(argc, argv, g_folder); }
