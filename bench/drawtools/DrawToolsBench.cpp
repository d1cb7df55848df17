// The drawing tools in a 1920 x 1080 board view driven by the view's mouse messages. The line
// tool's mouse move (feature snapping and the preview) over the synthetic board must not grow
// with the board; the vertex editor's pick, move, insert, rectangle delete of half the vertices
// and undo on one surface of a million vertices are each one pass over its points, shown beside
// a plain copy of them.
#include <IDCodeManagerWnd.h>
#include <IFunctionModuleInfo.h>
#include <IUndoWnd.h>
#include <benchmark/benchmark.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/ISurface.h>
#include <corekit/IZoom.h>
#include <stagehand/BaseGraphicView.h>
#include <stagehand/UndoWndImpl.h>
#include <stagehand/UnitInfo.h>
#include <strakel/FunctionE_AddLine.h>
#include <strakel/FunctionE_ModifySurface.h>
#include <strakel/PhysicLayerEditor.h>
#include <strakel/UndoModifyFeature.h>
#include <ui/WinApp.h>
#include <ui/WinDefs.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "SyntheticBoard.h"

namespace {

constexpr int WIDTH = 1920;
constexpr int HEIGHT = 1080;
constexpr UINT kTool = 33001;

class CBenchView : public CBaseGraphicView {
public:
  using CBaseGraphicView::CBaseGraphicView;
  void SetStatusText(const char*) override {}
  CString GetViewName() override { return "DrawToolsBench"; }
};

class CPane : public IDCodeManagerWnd {
public:
  void SetFocusLayer(ILayer*) override {}
  ILayer* GetFocusLayer() override { return nullptr; }
  void Update() override {}
  int GetSelNo() override { return 10; }
  void UpdateSelNo() override {}
};

// The host services of a view over a board, with an undo window and a D-code pane.
class CBenchHost : public IFunctionModuleInfo {
public:
  explicit CBenchHost(int nFeatures) : m_board(nFeatures) {
    m_board.pBoard->GetLayerList()->GetLayer(0)->SetCurrent(TRUE);
    m_pView = new CBenchView(this);
    m_pUndo = new CUndoWndImpl(this);
    m_frame.CreateEx(0, nullptr, "", WS_POPUP | WS_VISIBLE, CRect(0, 0, WIDTH, HEIGHT), nullptr, 0);
    m_pView->Create(nullptr, "", WS_VISIBLE, CRect(0, 0, WIDTH, HEIGHT), &m_frame, 1);
    ShowBoard(m_board.nExtent);
  }
  ~CBenchHost() {
    m_pUndo->Release();
    m_pView->DestroyWindow();
    m_frame.DestroyWindow();
  }
  IProgressBar* GetProgressBar() override { return nullptr; }
  IGraphicWnd* GetGraphicWnd() override { return m_pView; }
  IOutputWnd* GetOutputWnd() override { return nullptr; }
  IPropertyGrid* GetPropertyGrid() override { return nullptr; }
  IUndoWnd* GetUndoWnd() override { return m_pUndo; }
  IPreviewWnd* GetPreviewWnd() override { return nullptr; }
  IDCodeManagerWnd* GetDCodeManagerWnd() override { return &m_pane; }
  IPartWnd* GetPartWnd() override { return nullptr; }
  IUnitInfo* GetUnitInfo() override { return &m_unit; }
  IGraphicData* GetGraphicData() override { return m_board.pBoard; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }
  IHelpView* GetHelpView() override { return nullptr; }

  void ShowBoard(LONG nExtent) {
    RECT all = {0, 0, nExtent, nExtent};
    m_pView->GetZoom()->SetViewRect(&all);
  }
  void Use(IFunctionModule* pTool) {
    pTool->SetID(kTool);
    m_pView->AddFunctionModule(pTool);
    m_pView->OnCommandRange(kTool);
  }
  void Mouse(UINT nMessage, POINT pt) { m_pView->SendMessage(nMessage, 0, MAKELPARAM(pt.x, pt.y)); }
  void Click(POINT pt) {
    Mouse(WM_MOUSEMOVE, pt);
    Mouse(WM_LBUTTONDOWN, pt);
    Mouse(WM_LBUTTONUP, pt);
  }
  POINT Pixel(POINT ptBoard) {
    m_pView->GetZoom()->LPtoDP(&ptBoard);
    return ptBoard;
  }

  bench::Board m_board;
  CPane m_pane;
  CUnitInfo m_unit{nullptr};
  CWnd m_frame;
  CBenchView* m_pView = nullptr;
  CUndoWndImpl* m_pUndo = nullptr;
};

// Argument 1: the view's snap mode (1 snaps to the feature under the cursor).
void BM_LineToolMove(benchmark::State& state) {
  CBenchHost host(static_cast<int>(state.range(0)));
  CBaseGraphicView::m_nSnapMode = static_cast<UINT>(state.range(1));
  host.Use(new CFunctionE_AddLine);
  host.Click(POINT{300, 300});
  int i = 0;
  for (auto _ : state) {
    host.Mouse(WM_MOUSEMOVE, POINT{900 + (i % 2) * 301, 600 + (i % 2) * 203});
    ++i;
  }
  CBaseGraphicView::m_nSnapMode = 0;
  state.counters["features"] = static_cast<double>(state.range(0));
}

// A surface of n vertices on a circle in the board's first layer, alone in a small view.
struct CSurfaceFixture {
  explicit CSurfaceFixture(int n) : host(0) {
    std::vector<POINT> points(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
      const double a = 6.283185307179586 * i / n;
      points[static_cast<size_t>(i)] = {static_cast<LONG>(50000000 + 40000000 * std::cos(a)),
                                        static_cast<LONG>(50000000 + 40000000 * std::sin(a))};
    }
    auto* pLayer = static_cast<IPhysicLayer*>(host.m_board.pBoard->GetLayerList()->GetLayer(0));
    pSurface = CPhysicLayerEditor::GetPositiveLogicLayer(pLayer)->AddSurface();
    pSurface->SetOutline(points.data(), n, 0);
    host.ShowBoard(100000000);
  }
  POINT Vertex(int i) { return pSurface->GetPoints()[i]; }

  CBenchHost host;
  ISurface* pSurface = nullptr;
};

// One round of edits: pick a vertex (the last in outline order, so the search walks all), move
// it, insert one after it, undo both; then delete the right half with a rectangle and undo.
void BM_VertexEditor(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CSurfaceFixture fixture(n);
  CBenchHost& host = fixture.host;
  host.Use(new CFunctionE_ModifySurface(0));
  const POINT pick = host.Pixel(fixture.Vertex(n - 1));
  for (auto _ : state) {
    host.Click(pick);
    host.Click(POINT{pick.x - 20, pick.y - 20});
    host.Click(POINT{pick.x - 40, pick.y});
    host.Mouse(WM_RBUTTONDOWN, pick);
    host.m_pUndo->OnEditUndo();
    host.m_pUndo->OnEditUndo();
  }
  state.counters["vertices"] = n;
}

// The right half of the vertices deleted through a rectangle, recorded and undone as the tool
// does it.
void BM_VertexRectDelete(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  CSurfaceFixture fixture(n);
  CBenchHost& host = fixture.host;
  auto* pTool = new CFunctionE_ModifySurface(1);
  host.Use(pTool);
  const CRect right(50000000, 0, 100000001, 100000001);
  int nDeleted = 0;
  for (auto _ : state) {
    auto* pRecord = new CUndoModifyFeature("Delete node");
    pRecord->PushFeature(fixture.pSurface);
    nDeleted = pTool->DeleteNodesInRect_Feature(fixture.pSurface, nullptr, right, TRUE);
    pRecord->Undo(&host);
    pRecord->Release();
  }
  state.counters["vertices"] = n;
  state.counters["deleted"] = nDeleted;
}

void BM_PointsCopy(benchmark::State& state) {
  const int n = static_cast<int>(state.range(0));
  std::vector<POINT> source(static_cast<size_t>(n), POINT{1, 2});
  for (auto _ : state) {
    std::vector<POINT> copy(source);
    benchmark::DoNotOptimize(copy.data());
  }
  state.SetBytesProcessed(state.iterations() * n * static_cast<int64_t>(sizeof(POINT)));
}

}  // namespace

BENCHMARK(BM_LineToolMove)->ArgsProduct({{10'000, 1'000'000}, {0, 1}})->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_VertexEditor)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_VertexRectDelete)->Arg(100'000)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PointsCopy)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
