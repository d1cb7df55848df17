// Printing 20 pages into a PDF file: the time per page, and the peak memory the print adds
// (measured from a reset of the process's peak resident size) beside the size of one page
// bitmap, at 150, 300 and 600 dots per inch on A4.
#include <gdi/Gdi.h>
#include <ui/Ui.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <unistd.h>
#include "ProcessMemory.h"

namespace {

using vxbench::ResetPeak;
using vxbench::StatusKb;

// Prints synthetic pages through the print framework and reports time and memory as counters. The
// printer settings, with the output path and resolution, are set once before the loop; each
// iteration then has PrintDocument call back into CBoardPages for the page count and the drawing.
// The PDF must outlast the loop because its size is read before it is removed.
constexpr int kPages = 20;

// A board-like page: a frame, a grid of tracks and rows of pads with their names.
class CBoardPages : public vx::IPrintClient {
public:
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override {
    // The timing divides by the same kPages, so both must agree.
    pInfo->SetMaxPage(kPages);
    return vx::DoPreparePrinting(pInfo);
  }
  void OnBeginPrinting(CDC*, CPrintInfo*) override {}
  void OnPrepareDC(CDC*, CPrintInfo*) override {}
  void OnPrint(CDC* pDC, CPrintInfo* pInfo) override {
    const CRect& r = pInfo->m_rectDraw;
    // A tenth of an inch, 15 pixels at 150 dpi and 60 at 600, so the page holds much the same
    // shapes at every resolution.
    const int step = pDC->GetDeviceCaps(LOGPIXELSX) / 10;
    CPen track(PS_SOLID, std::max(1, step / 4), RGB(0, 128, 0));
    CBrush pad(RGB(200, 0, 0));
    CPen* pOldPen = pDC->SelectObject(&track);
    for (int y = r.top + step; y < r.bottom - step; y += 4 * step) {
      pDC->MoveTo(r.left + step, y);
      pDC->LineTo(r.right - step, y + step * static_cast<int>(pInfo->m_nCurPage % 3));
    }
    for (int y = r.top + 2 * step; y < r.bottom - 2 * step; y += 8 * step)
      for (int x = r.left + 2 * step; x < r.right - 2 * step; x += 8 * step) {
        const CRect box(x, y, x + 2 * step, y + 2 * step);
        pDC->FillRect(&box, &pad);
      }
    // Deselects track before it goes out of scope and is destroyed.
    pDC->SelectObject(pOldPen);
    CString sPage;
    sPage.Format("Page %u", pInfo->m_nCurPage);
    pDC->TextOut(r.left + step, r.top + step / 2, sPage);
  }
  void OnEndPrinting(CDC*, CPrintInfo*) override {}
  CString GetPrintTitle() override { return "bench"; }
};

void BM_PrintPdfPages(benchmark::State& state) {
  const int dpi = static_cast<int>(state.range(0));
  const std::string pdf =
      (std::filesystem::temp_directory_path() / ("vexa-print-bench-" + std::to_string(getpid()) + ".pdf")).string();
  AfxSetPrinterSettings(vx::PrinterSettings{"", pdf.c_str(), DMPAPER_A4, DMORIENT_PORTRAIT, dpi, 1});
  CBoardPages pages;
  long peakKb = 0;
  double seconds = 0;
  for (auto _ : state) {
    // Without the reset, VmHWM would still show the highest peak of earlier iterations or
    // resolutions.
    ResetPeak();
    const long before = StatusKb("VmRSS");
    const auto start = std::chrono::steady_clock::now();
    if (!vx::PrintDocument(pages, TRUE)) state.SkipWithError("the print failed");
    seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    peakKb = std::max(peakKb, StatusKb("VmHWM") - before);
  }
  // A4 in inches at 4 bytes a pixel: 300 dpi gives 2481 x 3507 pixels, about 33.2 MB.
  const double pageMb = (8.27 * dpi) * (11.69 * dpi) * 4 / (1024.0 * 1024.0);
  state.counters["ms_per_page"] = seconds * 1000.0 / (kPages * static_cast<double>(state.iterations()));
  state.counters["page_MB"] = pageMb;
  state.counters["peak_MB"] = peakKb / 1024.0;
  // A value near 1 means the print added about one page bitmap to the resident memory.
  state.counters["peak_in_pages"] = peakKb / 1024.0 / pageMb;
  state.counters["pdf_MB"] = static_cast<double>(std::filesystem::file_size(pdf)) / (1024.0 * 1024.0);
  std::filesystem::remove(pdf);
}
BENCHMARK(BM_PrintPdfPages)->Arg(150)->Arg(300)->Arg(600)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
