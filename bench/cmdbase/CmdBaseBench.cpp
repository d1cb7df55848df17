// The tool bases on the synthetic board of the drawing benchmarks in a 1920 x 1080 board view,
// driven by the view's mouse messages: a rectangle selection of the whole board through the plain
// selection tool with its summary, the pan tool's grab and one dragged frame beside a plain copy
// of a frame's bytes, and one rubber-band move of the zoom-area tool (which must not depend on
// the board). The first argument is the number of pads and lines.
#include <IFunctionModuleInfo.h>
#include <benchmark/benchmark.h>
#include <corekit/IZoom.h>
#include <stagehand/BaseGraphicView.h>
#include <strakel/FunctionE_MoveScreen.h>
#include <strakel/FunctionE_SelectArea.h>
#include <strakel/FunctionE_ZoomArea.h>
#include <ui/WinApp.h>
#include <ui/WinDefs.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <vector>

#include "SyntheticBoard.h"

namespace {

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;
constexpr UINT kTool = 33001;

class CBenchView : public CBaseGraphicView {
public:
  using CBaseGraphicView::CBaseGraphicView;
  void SetStatusText(const char* pszText) override { m_sStatus = pszText; }
  CString GetViewName() override { return "CmdBaseBench"; }
  CString m_sStatus;
};

// The host services of a view over the synthetic board.
class CBenchHost : public IFunctionModuleInfo {
public:
  explicit CBenchHost(int nFeatures) : m_board(nFeatures) {
    m_board.pBoard->GetLayerList()->GetLayer(0)->SetCurrent(TRUE);
    m_pView = new CBenchView(this);
    m_frame.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, WIDTH, HEIGHT), nullptr, 0);
    m_pView->Create(nullptr, "", WS_VISIBLE, CRect(0, 0, WIDTH, HEIGHT), &m_frame, 1);
    RECT all = {0, 0, m_board.nExtent, m_board.nExtent};
    m_pView->GetZoom()->SetViewRect(&all);
  }
  ~CBenchHost() {
    m_pView->DestroyWindow();
    m_frame.DestroyWindow();
  }
  IProgressBar* GetProgressBar() override { return nullptr; }
  IGraphicWnd* GetGraphicWnd() override { return m_pView; }
  IOutputWnd* GetOutputWnd() override { return nullptr; }
  IPropertyGrid* GetPropertyGrid() override { return nullptr; }
  IUndoWnd* GetUndoWnd() override { return nullptr; }
  IPreviewWnd* GetPreviewWnd() override { return nullptr; }
  IDCodeManagerWnd* GetDCodeManagerWnd() override { return nullptr; }
  IPartWnd* GetPartWnd() override { return nullptr; }
  IUnitInfo* GetUnitInfo() override { return nullptr; }
  IGraphicData* GetGraphicData() override { return m_board.pBoard; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }
  IHelpView* GetHelpView() override { return nullptr; }

  /// Makes the tool the view's current one.
  void Use(IFunctionModule* pTool) {
    pTool->SetID(kTool);
    m_pView->AddFunctionModule(pTool);
    m_pView->OnCommandRange(kTool);
  }
  void Mouse(UINT nMessage, int x, int y) { m_pView->SendMessage(nMessage, 0, MAKELPARAM(x, y)); }
  void Click(int x, int y) {
    Mouse(WM_MOUSEMOVE, x, y);
    Mouse(WM_LBUTTONDOWN, x, y);
    Mouse(WM_LBUTTONUP, x, y);
  }

  bench::Board m_board;
  CWnd m_frame;
  CBenchView* m_pView = nullptr;
};

void BM_SelectWholeBoard(benchmark::State& state) {
  CBenchHost host(static_cast<int>(state.range(0)));
  host.m_pView->OnSelectRect();
  host.Use(new CFunctionE_SelectArea(0));
  RECT dirty;
  for (auto _ : state) {
    state.PauseTiming();
    host.m_pView->GetDraw()->ClearSelection(host.m_board.pBoard, &dirty);
    state.ResumeTiming();
    host.Click(1, 1);
    host.Click(WIDTH - 2, HEIGHT - 2);
  }
  state.SetLabel(host.m_pView->m_sStatus.GetString());
  state.counters["features"] = static_cast<double>(state.range(0));
}

void BM_PanGrab(benchmark::State& state) {
  CBenchHost host(static_cast<int>(state.range(0)));
  host.Use(new CFunctionE_MoveScreen);
  for (auto _ : state) {
    host.Click(WIDTH / 2, HEIGHT / 2);
    state.PauseTiming();
    host.Click(WIDTH / 2, HEIGHT / 2);
    state.ResumeTiming();
  }
}

void BM_PanDraggedFrame(benchmark::State& state) {
  CBenchHost host(static_cast<int>(state.range(0)));
  host.Use(new CFunctionE_MoveScreen);
  host.Click(WIDTH / 2, HEIGHT / 2);
  int i = 0;
  for (auto _ : state) {
    host.Mouse(WM_MOUSEMOVE, WIDTH / 2 + (i % 200) - 100, HEIGHT / 2 + (i % 120) - 60);
    ++i;
  }
  state.SetBytesProcessed(state.iterations() * WIDTH * HEIGHT * 4);
}

void BM_FrameMemcpy(benchmark::State& state) {
  std::vector<uint32_t> source(static_cast<size_t>(WIDTH) * HEIGHT * 2 * 2, 0x123456);
  std::vector<uint32_t> target(static_cast<size_t>(WIDTH) * HEIGHT);
  for (auto _ : state) {
    // One frame's rows out of a snapshot twice as wide, as the drag copies them.
    for (int y = 0; y < HEIGHT; ++y) {
      std::memcpy(target.data() + static_cast<size_t>(y) * WIDTH, source.data() + static_cast<size_t>(y) * WIDTH * 2,
                  WIDTH * sizeof(uint32_t));
    }
    benchmark::DoNotOptimize(target.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(state.iterations() * WIDTH * HEIGHT * 4);
}

void BM_RubberBandMove(benchmark::State& state) {
  CBenchHost host(static_cast<int>(state.range(0)));
  host.Use(new CFunctionE_ZoomArea);
  host.Click(100, 100);
  int i = 0;
  for (auto _ : state) {
    host.Mouse(WM_MOUSEMOVE, 900 + (i % 2) * 300, 600 + (i % 2) * 200);
    ++i;
  }
}

}  // namespace

BENCHMARK(BM_SelectWholeBoard)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanGrab)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanDraggedFrame)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameMemcpy)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RubberBandMove)->Arg(10'000)->Arg(1'000'000)->Unit(benchmark::kMicrosecond);
