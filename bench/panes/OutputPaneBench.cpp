// The output pane with 100,000 lines, each pointing at one of 1,000 pads: appending them,
// stepping with next across all, marking all, saving, one resize; and QListWidget filled with
// the same texts for the ratio. Run by hand.
#include "panes/OutputListBox.h"
#include "res/StagehandResource.h"

#include <RecordingHost.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPhysicLayer.h>
#include <stagehand/OutputBar.h>
#include <stagehand/SystemManager.h>
#include <ui/BCGPFrameWnd.h>
#include <ui/WinApp.h>

#include <QApplication>
#include <QListWidget>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <memory>
#include <vector>

namespace {

// Times the output pane's operations against a real docked window, with the line count taken from
// each registration's Arg. The append benchmarks build a new widget in every iteration outside the
// timed part, while those for stepping, marking, saving and resizing fill one pane before their
// loop and reuse it. LineText feeds both the pane and QListWidget, so the two append times compare
// the widgets on equal input.
constexpr int kLines = 100000;
constexpr int kFewLines = 1000;
constexpr int kPads = 1000;

// The text depends on i alone, so runs repeat exactly: 205 gives "Pad 205 of net GND_11 at (2665,
// 1435): spacing 0.005 below the rule".
CString LineText(int i) {
  CString s;
  s.Format("Pad %d of net GND_%d at (%d, %d): spacing 0.0%02d below the rule", i, i % 97, i * 13, i * 7, i % 100);
  return s;
}

/// A board of 1,000 pads on one layer, a host that moves nothing, and the pane docked in a frame.
struct Pane {
  // Members are destroyed in reverse order, so bar goes before the view and the manager it was
  // given.
  CSystemManager manager{GetICreateGraphicObj()};
  CRecordingGraphicWnd view;
  std::vector<IPad*> pads;
  ILayer* pLayer = nullptr;
  CBCGPFrameWnd* pFrame = new CBCGPFrameWnd;
  COutputBar bar;

  Pane() {
    auto* pPhysic =
        static_cast<IPhysicLayer*>(manager.GetGraphicData()->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    pPhysic->GetDCodeManager()->AddCircle(3000, 10, 0);
    ILogicLayer* pLogic = pPhysic->AddLogicLayer();
    for (int i = 0; i < kPads; ++i) {
      IPad* pPad = pLogic->AddPad();
      // x differs for every pad, so no two share a centre: pad 41 lies at (205000, 5000).
      pPad->SetCenterAndDCode(POINT{i * 5000, (i % 40) * 5000}, 10);
      pads.push_back(pPad);
    }
    pLayer = pPhysic;
    manager.SetGraphicWnd(&view);
    bar.SetFunctionModuleInfo(&manager);
    pFrame->Create(nullptr, "bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, 900, 700));
    pFrame->EnableDocking(CBRS_ALIGN_ANY);
    bar.Create("Output", pFrame, CSize(800, 300), TRUE, 0xE805, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM);
    bar.EnableDocking(CBRS_ALIGN_ANY);
    pFrame->DockControlBar(&bar);
    pFrame->ShowWindow(SW_SHOW);
    pFrame->RecalcLayout();
    // Lets Qt handle the events queued by showing and docking, so that they don't fall into the
    // first measurement.
    QApplication::processEvents();
  }
  ~Pane() {
    pFrame->DestroyWindow();
    // The view is destroyed before the manager, which would otherwise be left holding a dangling
    // pointer.
    manager.SetGraphicWnd(nullptr);
  }

  void Fill(int lines) {
    for (int i = 0; i < lines; ++i) bar.OutputText(LineText(i), pLayer, pads[static_cast<size_t>(i % kPads)]);
  }
};

void BM_Append_OutputPane(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto p = std::make_unique<Pane>();
    state.ResumeTiming();
    p->Fill(lines);
    // Stays inside the timed part so that work the pane left to the event loop counts as well.
    QApplication::processEvents();
    state.PauseTiming();
    if (p->bar.GetList()->GetCount() != lines) state.SkipWithError("wrong line count");
    p.reset();
    state.ResumeTiming();
  }
}

void BM_Append_QListWidget(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  for (auto _ : state) {
    state.PauseTiming();
    auto list = std::make_unique<QListWidget>();
    list->resize(800, 300);
    list->show();
    QApplication::processEvents();
    state.ResumeTiming();
    for (int i = 0; i < lines; ++i) list->addItem(QString::fromUtf8(LineText(i).GetString()));
    list->setCurrentRow(lines - 1);
    QApplication::processEvents();
    state.PauseTiming();
    list.reset();
    state.ResumeTiming();
  }
}

void BM_NextSelAcrossAll(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  Pane p;
  p.Fill(lines);
  for (auto _ : state) {
    // Starts every iteration from no selection, so each makes the same walk.
    p.bar.GetList()->SetCurSel(-1);
    for (int i = 0; i < lines; ++i) p.bar.NextSel(0);
  }
}

void BM_MarkAll(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  Pane p;
  p.Fill(lines);
  // SendMessage returns after the handler has run, so its work is timed; nothing clears the marks
  // between iterations.
  for (auto _ : state) p.bar.SendMessage(WM_COMMAND, ID_OUTPUT_MARK_ALL, 0);
}

void BM_SaveAs(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  Pane p;
  p.Fill(lines);
  const std::string path = (std::filesystem::temp_directory_path() / "vexa-output-bench.txt").string();
  for (auto _ : state)
    if (!p.bar.SaveLines(path.c_str())) state.SkipWithError("save failed");
  // Read after the loop, this is the size of the last save, since each iteration writes to the
  // same path.
  state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(path));
  std::filesystem::remove(path);
}

void BM_Resize(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  Pane p;
  p.Fill(lines);
  int nWidth = 700;
  for (auto _ : state) {
    // Alternates 720 and 700 so that no message repeats the width of the one before.
    nWidth = nWidth == 700 ? 720 : 700;
    p.bar.SendMessage(WM_SIZE, 0, MAKELPARAM(nWidth, 300));
  }
}

}  // namespace

BENCHMARK(BM_Append_OutputPane)->Arg(kFewLines)->Arg(kLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Append_QListWidget)->Arg(kFewLines)->Arg(kLines)->Unit(benchmark::kMillisecond)->Iterations(3);
// One iteration is already 100,000 NextSel calls at the larger size.
BENCHMARK(BM_NextSelAcrossAll)->Arg(kFewLines)->Arg(kLines)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MarkAll)->Arg(kFewLines)->Arg(kLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_SaveAs)->Arg(kFewLines)->Arg(kLines)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_Resize)->Arg(kFewLines)->Arg(kLines)->Unit(benchmark::kMillisecond)->Iterations(3);
