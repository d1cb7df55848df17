// The main of the benchmarks that need the window layer: without a display they draw off screen.
#include <benchmark/benchmark.h>
#include <ui/WinApp.h>

#include <cstdlib>

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  AfxWinInit(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
