// The grid control and QTableWidget side by side on 100,000 rows x 11 columns of short texts (and
// on 1,000 rows for a quick run): filling, scrolling page by page with a repaint of each page,
// deleting every second row (from the bottom, as a dialog loop does), and the heap taken per cell;
// and the grid's columns widened to all of their text. Run by hand.
#include <ui/GridCtrl.h>
#include <ui/GridHeadings.h>
#include <ui/WinApp.h>

#include <QApplication>
#include <QScrollBar>
#include <QTableWidget>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cstdio>
#include <memory>

namespace {

// Runs the same work on two 800 x 600 windows, Grid around CGridCtrl and Table around
// QTableWidget, both shown before they are filled. Fill writes a CellText into every cell of the
// data rows; Grid has one row more, because its data start at row 1. The fill and deletion
// benchmarks build a new window each round with the timer paused, while the others fill one window
// before the loop.
constexpr int kRows = 100000;
constexpr int kFewRows = 1000;
constexpr int kCols = 11;
// On 1,000 rows, pages of more than five rows reach the end before the 200 steps are done, and the
// remaining steps stay there.
constexpr int kPages = 200;

size_t HeapInUse() {
  // Counts the whole process, so only the difference between two calls around a step tells what
  // that step took.
  return mallinfo2().uordblks;
}

// Each call overwrites the static buffer, so the text must be used or copied before the next call.
// The longest here, "r100000 c10", needs 12 of the 32 bytes.
const char* CellText(int r, int c) {
  static char buf[32];
  std::snprintf(buf, sizeof(buf), "r%d c%d", r, c);
  return buf;
}

struct Grid {
  CWnd frame;
  CGridCtrl grid;
  Grid() {
    frame.CreateEx(0, nullptr, "bench", WS_POPUP, CRect(0, 0, 800, 600), nullptr, 0);
    grid.Create(CRect(0, 0, 800, 600), &frame, 1);
    frame.ShowWindow(SW_SHOW);
    QApplication::processEvents();
  }
  void Fill(int rows) {
    grid.InitGrid(rows + 1, kCols, nullptr, nullptr, 20, nullptr, 1, 1);
    for (int r = 1; r <= rows; ++r)
      for (int c = 0; c < kCols; ++c) grid.SetItemText(r, c, CellText(r, c));
  }
};

struct Table {
  QTableWidget table;
  Table() {
    table.resize(800, 600);
    table.show();
    QApplication::processEvents();
  }
  void Fill(int rows) {
    table.setRowCount(rows);
    table.setColumnCount(kCols);
    for (int r = 0; r < rows; ++r)
      for (int c = 0; c < kCols; ++c) table.setItem(r, c, new QTableWidgetItem(QString::fromLatin1(CellText(r, c))));
  }
};

void BM_Fill_Grid(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto g = std::make_unique<Grid>();
    const size_t before = HeapInUse();
    state.ResumeTiming();
    g->Fill(rows);
    state.PauseTiming();
    // Divided by all cells, row 0 included: 1,001 * 11 = 11,011 for 1,000 rows.
    state.counters["bytes_per_cell"] = double(HeapInUse() - before) / (double(rows + 1) * kCols);
    // The window is destroyed while the timer is still paused; the timer has to run again before
    // the round ends.
    g.reset();
    state.ResumeTiming();
  }
}

void BM_Fill_QTableWidget(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto t = std::make_unique<Table>();
    const size_t before = HeapInUse();
    state.ResumeTiming();
    t->Fill(rows);
    state.PauseTiming();
    state.counters["bytes_per_cell"] = double(HeapInUse() - before) / (double(rows) * kCols);
    t.reset();
    state.ResumeTiming();
  }
}

void BM_Scroll_Grid(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  Grid g;
  g.Fill(rows);
  for (auto _ : state) {
    g.grid.SendMessage(WM_VSCROLL, SB_TOP, 0);
    for (int i = 0; i < kPages; ++i) {
      g.grid.SendMessage(WM_VSCROLL, SB_PAGEDOWN, 0);
      // Paints the page at once; otherwise the repaints of several pages could merge into one.
      g.grid.UpdateWindow();
    }
  }
  state.counters["pages"] = kPages;
}

void BM_Scroll_QTableWidget(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  Table t;
  t.Fill(rows);
  QScrollBar* bar = t.table.verticalScrollBar();
  for (auto _ : state) {
    bar->setValue(0);
    for (int i = 0; i < kPages; ++i) {
      bar->triggerAction(QAbstractSlider::SliderPageStepAdd);
      t.table.viewport()->repaint();
    }
  }
  state.counters["pages"] = kPages;
}

void BM_DeleteEverySecondRow_Grid(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Grid g;
    g.Fill(rows);
    state.ResumeTiming();
    // Going upwards leaves the numbers of the rows still to be deleted unchanged. For 1,000 rows
    // this removes 999, 997 and so on down to 1, 500 in all, and leaves 501 with row 0. The check
    // below holds only for an even row count.
    for (int r = rows - 1; r >= 1; r -= 2) g.grid.DeleteRow(r);
    state.PauseTiming();
    if (g.grid.GetRowCount() != rows / 2 + 1) state.SkipWithError("wrong row count");
    state.ResumeTiming();
  }
}

void BM_DeleteEverySecondRow_QTableWidget(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    Table t;
    t.Fill(rows);
    state.ResumeTiming();
    // Row 998 here is the same data row as 999 in the grid, whose data start one later.
    for (int r = rows - 2; r >= 0; r -= 2) t.table.removeRow(r);
    state.PauseTiming();
    if (t.table.rowCount() != rows / 2) state.SkipWithError("wrong row count");
    state.ResumeTiming();
  }
}

// Measures every text of the filled grid once more each round: the columns are already wide
// enough after the first.
void BM_WidenColumnsToText_Grid(benchmark::State& state) {
  const int rows = static_cast<int>(state.range(0));
  Grid g;
  g.Fill(rows);
  for (auto _ : state) WidenColumnsToText(g.grid);
  state.counters["cells"] = double(rows + 1) * kCols;
}

}  // namespace

// The round count is fixed, because the library would otherwise choose it from the timed part
// alone, however long the paused setup takes.
BENCHMARK(BM_Fill_Grid)->Arg(kFewRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Fill_QTableWidget)->Arg(kFewRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Scroll_Grid)->Arg(kFewRows)->Arg(kRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Scroll_QTableWidget)->Arg(kFewRows)->Arg(kRows)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DeleteEverySecondRow_Grid)->Arg(kFewRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DeleteEverySecondRow_QTableWidget)
    ->Arg(kFewRows)
    ->Arg(kRows)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
BENCHMARK(BM_WidenColumnsToText_Grid)->Arg(kFewRows)->Arg(kRows)->Unit(benchmark::kMillisecond)->Iterations(3);
