// The start-up timing line.
#include "app/StartTiming.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace {

using Clock = std::chrono::steady_clock;

// Taken during static initialisation, before main runs, so start= and total= also count work done
// ahead of InitInstance.
const Clock::time_point g_load = Clock::now();
Clock::time_point g_marks[4];
bool g_bMarked[4] = {};
bool g_bWritten = false;

double Ms(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// Seconds and nanoseconds are joined as milliseconds: 1 s and 500000000 ns give 1500.0.
double ProcessCpuMs() {
  timespec t = {};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_nsec) / 1e6;
}

bool Wanted() {
  // Only the variable's presence counts, so a value of 0 also turns timing on; it is looked up
  // once.
  static const bool bWanted = std::getenv("VEXA_VIEWER_TIMING") != nullptr;
  return bWanted;
}

}  // namespace

namespace StartTiming {

void Mark(Stage stage) {
  // The first mark of a stage stays, so a document opened later does not move it.
  if (!Wanted() || g_bMarked[stage]) return;
  g_marks[stage] = Clock::now();
  g_bMarked[stage] = true;
}

void PictureDone() {
  // DoSerialize marks PREPARED after both read stages, so testing it covers them too; pictures of
  // an empty window write nothing.
  if (!Wanted() || g_bWritten || !g_bMarked[PREPARED] || !g_bMarked[INIT_INSTANCE]) return;
  g_bWritten = true;
  const Clock::time_point now = Clock::now();
  std::fprintf(stderr, "viewer-timing: start=%.1f frame=%.1f read=%.1f prepare=%.1f paint=%.1f total=%.1f cpu=%.1f\n",
               Ms(g_load, g_marks[INIT_INSTANCE]), Ms(g_marks[INIT_INSTANCE], g_marks[READ_BEGIN]),
               Ms(g_marks[READ_BEGIN], g_marks[READ_END]), Ms(g_marks[READ_END], g_marks[PREPARED]),
               Ms(g_marks[PREPARED], now), Ms(g_load, now), ProcessCpuMs());
  std::fflush(stderr);
}

}  // namespace StartTiming
