// The board view with the synthetic board of the drawing benchmarks (1,000,000 pads and lines):
// a repaint at 1920 x 1080 while the board is live and while a worker command owns it (the view
// then copies its last picture: compared with a memcpy of a frame), and the board printed at
// a size that takes six A4 pages at 300 dpi (and at 30 dpi, for a quick run) into a PDF file:
// time per page and the peak memory the print adds beside one page bitmap.
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <corekit/IZoom.h>
#include <corekit/WorkerBusy.h>
#include <gdi/Bitmap.h>
#include <gdi/DC.h>
#include <stagehand/BaseGraphicView.h>
#include <stagehand/SystemManager.h>
#include <ui/ClientDC.h>
#include <ui/PrintDialog.h>
#include <ui/Ui.h>
#include <ui/WinApp.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

#include "SyntheticBoard.h"
#include "ProcessMemory.h"

namespace {

using vxbench::ResetPeak;
using vxbench::StatusKb;

constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFeatures = 1'000'000;

// The view of a host that prints at a fixed scale.
class CBenchView : public CBaseGraphicView {
public:
  explicit CBenchView(IFunctionModuleInfo* pInfo) : CBaseGraphicView(pInfo) {}
  /// Scales the board so that it spans two and a half pages of the printable width (the page
  /// spacing is in board units, so it is taken off the page at every scale).
  void ScaleToPages(double fPagesAcross, double fPageWidthInches) {
    CRect board;
    DoGetDrawRect(board);
    const double fSide = std::max(board.Width(), board.Height()) + 4000.0;
    m_fPrintScale = fPageWidthInches * 100000 / (fSide / fPagesAcross + 2.0 * m_nPageSpace);
  }
  CString GetViewName() override { return "ViewBench"; }
  void PostNcDestroy() override {}
};

// The host services of the framework with the synthetic board as the board.
class CBoardManager : public CSystemManager {
public:
  CBoardManager() : CSystemManager(GetICreateGraphicObj()), m_board(kFeatures) {}
  IGraphicData* GetGraphicData() override { return m_board.pBoard; }

private:
  bench::Board m_board;
};

// The board in a view of 1920 x 1080 pixels, built once.
struct Host {
  Host() {
    frame.CreateEx(0, nullptr, "", WS_POPUP, CRect(0, 0, kWidth, kHeight), nullptr, 0);
    view.Create(nullptr, "", WS_VISIBLE, CRect(0, 0, kWidth, kHeight), &frame, 1);
    manager.SetGraphicWnd(&view);
    view.ZoomHome();
  }
  ~Host() {
    manager.SetGraphicWnd(nullptr);
    view.DestroyWindow();
    frame.DestroyWindow();
  }
  CBoardManager manager;
  CWnd frame;
  CBenchView view{&manager};
};

// Made in main before the benchmarks run and gone before the user-interface layer is.
Host* g_pHost = nullptr;

Host& TheHost() {
  return *g_pHost;
}

// A 1920 x 1080 target the view paints into.
struct Target {
  explicit Target(CWnd* pWnd) : screen(pWnd) {
    dc.CreateCompatibleDC(&screen);
    bitmap.CreateCompatibleBitmap(&screen, kWidth, kHeight);
    pOld = dc.SelectObject(&bitmap);
  }
  ~Target() { dc.SelectObject(pOld); }
  CClientDC screen;
  CDC dc;
  CBitmap bitmap;
  CBitmap* pOld = nullptr;
};

void BM_RepaintLive(benchmark::State& state) {
  Host& host = TheHost();
  Target target(&host.view);
  host.view.OnDraw(&target.dc);  // builds the drawing engine's indexes
  for (auto _ : state) host.view.OnDraw(&target.dc);
  state.counters["features"] = kFeatures;
}

void BM_RepaintBusy(benchmark::State& state) {
  Host& host = TheHost();
  Target target(&host.view);
  host.view.OnDraw(&target.dc);  // the last finished picture
  if (!CWorkerBusy::TryRaise()) {
    state.SkipWithError("a worker holds the board");
    return;
  }
  for (auto _ : state) host.view.OnDraw(&target.dc);
  CWorkerBusy::Lower();
}

void BM_FrameMemcpy(benchmark::State& state) {
  std::vector<DWORD> from(static_cast<size_t>(kWidth) * kHeight, 0x5E0000);
  std::vector<DWORD> to(from.size());
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), from.size() * sizeof(DWORD));
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
}

void BM_PrintSixA4Pages(benchmark::State& state) {
  const int kDpi = static_cast<int>(state.range(0));
  constexpr int kPages = 6;
  Host& host = TheHost();
  const std::string pdf =
      (std::filesystem::temp_directory_path() / ("vexa-view-bench-" + std::to_string(getpid()) + ".pdf")).string();
  AfxSetPrinterSettings(vx::PrinterSettings{"", pdf.c_str(), DMPAPER_A4, DMORIENT_PORTRAIT, kDpi, 1});
  // 2.5 A4 widths across: 3 pages; the square board then takes 2 pages down.
  host.view.ScaleToPages(2.5, 8.267);
  long peakKb = 0;
  double seconds = 0;
  for (auto _ : state) {
    ResetPeak();
    const long before = StatusKb("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    host.view.OnFilePrintDirect();
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    peakKb = std::max(peakKb, StatusKb("VmHWM") - before);
  }
  if (host.view.GetPagesAcross() * host.view.GetPagesDown() != kPages) {
    state.SkipWithError(("the board took " + std::to_string(host.view.GetPagesAcross()) + " x " +
                         std::to_string(host.view.GetPagesDown()) + " pages")
                            .c_str());
    return;
  }
  const double pageMb = (8.27 * kDpi) * (11.69 * kDpi) * 4 / (1024.0 * 1024.0);
  state.counters["ms_per_page"] = seconds * 1000.0 / (kPages * static_cast<double>(state.iterations()));
  state.counters["page_MB"] = pageMb;
  state.counters["peak_MB"] = peakKb / 1024.0;
  state.counters["peak_in_pages"] = peakKb / 1024.0 / pageMb;
  state.counters["pdf_MB"] = static_cast<double>(std::filesystem::file_size(pdf)) / (1024.0 * 1024.0);
  std::filesystem::remove(pdf);
}

}  // namespace

BENCHMARK(BM_RepaintLive)->UseRealTime()->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintBusy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PrintSixA4Pages)->Arg(30)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(2);

int main(int argc, char** argv) {
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  AfxWinInit(argc, argv);
  benchmark::Initialize(&argc, argv);
  g_pHost = new Host;
  benchmark::RunSpecifiedBenchmarks();
  delete g_pHost;
  benchmark::Shutdown();
  return 0;
}
