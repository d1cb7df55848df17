// The navigator, part and layer panes on a synthetic board of 10,000 parts, 100,000 nets and
// 1,000,000 pads (and at a quarter of that, for the growth; the Net modes also at a hundredth,
// for a quick run): the navigator's refill in the Part, Net and Nail modes, the part pane's
// rebuild and the layer pane's rebuild with 300 layers; each beside a plain Qt tree, table or list
// widget filled with the same texts, for the ratio. Run by hand.
#include "panes/NavigateCtrls.h"

#include <RecordingHost.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <stagehand/LayerBar.h>
#include <stagehand/NavigateBar.h>
#include <stagehand/PartBar.h>
#include <stagehand/SystemManager.h>
#include <ui/GridCtrl.h>
#include <ui/TreeCtrl.h>
#include <ui/WinApp.h>

#include <QApplication>
#include <QListWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

// Times the refills of three panes and then fills plain Qt widgets with comparable content.
// BoardOf builds one board per scale and keeps it, so the navigator and part benchmarks share it
// and pay for it outside their loops. After timing, BM_Navigator and BM_PartPane copy the texts
// they show into g_treeTexts and g_rows, from which the Qt counterparts take theirs. Each pane
// benchmark must therefore run before its counterpart with the same argument, which the order of
// registration provides. The layer pane works on a small board of its own.
constexpr UINT kModePart = 35014, kModeNet = 35015, kModeNail = 35018;

// A board at scale/100 of 10,000 parts (20 pins each), 100,000 nets and 1,000,000 pads on the
// top and bottom layers, with a nail on every net's first top pad.
struct Board {
  CSystemManager manager{GetICreateGraphicObj()};
  CRecordingGraphicWnd view;
  CWnd owner;

  // nScale is a percentage: 25 gives 2,500 parts, 25,000 nets and 250,000 pads. The product is
  // formed before the division, so 1,000,000 * nScale must fit an int, which holds up to 2147.
  explicit Board(int nScale) {
    manager.SetGraphicWnd(&view);
    auto* pData = static_cast<IIctGraphicData*>(manager.GetGraphicData());
    const int nParts = 10000 * nScale / 100, nNets = 100000 * nScale / 100, nPads = 1000000 * nScale / 100;
    pData->SetNetCount(nNets);
    for (int n = 0; n < nNets; ++n) pData->SetNetName(n, ("N" + std::to_string(n)).c_str());
    IIctPhysicLayer* sides[2];
    for (int s = 0; s < 2; ++s) {
      sides[s] = static_cast<IIctPhysicLayer*>(pData->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
      sides[s]->SetLayerType(s == 0 ? LAYER_TYPE_TOP : LAYER_TYPE_BOTTOM);
      sides[s]->GetDCodeManager()->AddCircle(1000, 10, 0);
      sides[s]->AddLogicLayer()->SetPolarity(1);
    }
    std::vector<IPad*> pads;
    pads.reserve(static_cast<size_t>(nPads));
    // Even pads go on the top and odd ones on the bottom, 1,000 to a row. Two successive pads
    // share a net: pads 0 and 1 are on net 0, pads 2 and 3 on net 1. At every scale a net gets ten
    // pads, five on each side.
    for (int i = 0; i < nPads; ++i) {
      IPad* p = sides[i % 2]->GetLogicLayer(0)->AddPad();
      p->SetCenterAndDCode(POINT{(i % 1000) * 2000, (i / 1000) * 2000}, 10);
      p->SetNet((i / 2) % nNets);
      pads.push_back(p);
    }
    IPartManager* pParts = pData->GetPartManager();
    for (int i = 0; i < nParts; ++i) {
      IPart* pPart = pParts->CreatePart(nullptr);
      // Names run backwards, from U10000 for the first part to U1 for the last at scale 100, so
      // the order of creation is not the order of the numbers.
      pPart->SetName(("U" + std::to_string(nParts - i)).c_str());
      // Pins use top pads only, hence the factor 2. The last pin at scale 100 is pad (9999 * 20 +
      // 19) * 2 = 399,998, well inside the 1,000,000. Parts 0 and 5000 both start at net 0, so
      // every net has two pins.
      for (int j = 0; j < 20; ++j) pPart->AddPin(pads[static_cast<size_t>(i * 20 + j) * 2], j + 1, sides[0]);
    }
    // Pad 2n is the first top pad of net n, so nail n marks net n and the nail numbers run from 0
    // to nNets - 1.
    for (int n = 0; n < nNets; ++n) {
      IMapPt* pPt = GetICreateGraphicObj()->CreateMapPt();
      pPt->SetOwner(pads[static_cast<size_t>(n) * 2], POINT{0, 0});
      pPt->SetNumber(n);
      sides[0]->GetMapManager()->AddMapPt(pPt);
    }
    owner.CreateEx(0, nullptr, "bench", WS_POPUP, CRect(0, 0, 400, 600), nullptr, 0);
  }
};

// The boards built so far, by scale; emptied before the application ends.
std::map<int, std::unique_ptr<Board>> g_boards;

// The map entry is null on first use and filled then. Call it ahead of the timed loop, since
// building the full board creates a million pads.
Board& BoardOf(int nScale) {
  auto& p = g_boards[nScale];
  if (!p) p = std::make_unique<Board>(nScale);
  return *p;
}

// The texts of a tree: each top-level entry with its children's texts.
using TreeTexts = std::vector<std::pair<QString, std::vector<QString>>>;

// Reads two levels, the top entries and their direct children; anything deeper is left out. An
// empty tree gives an empty list.
TreeTexts TextsOf(CTreeCtrl& tree) {
  TreeTexts texts;
  for (HTREEITEM h = tree.GetRootItem(); h != nullptr; h = tree.GetNextSiblingItem(h)) {
    texts.push_back({QString::fromUtf8(static_cast<const char*>(tree.GetItemText(h))), {}});
    for (HTREEITEM c = tree.GetChildItem(h); c != nullptr; c = tree.GetNextSiblingItem(c))
      texts.back().second.push_back(QString::fromUtf8(static_cast<const char*>(tree.GetItemText(c))));
  }
  return texts;
}

// Keyed by mode and scale. If a filter leaves out the navigator benchmark, the lookup in
// BM_QTreeWidget creates an empty entry and the Qt time stands for an empty tree.
std::map<std::pair<UINT, int>, TreeTexts> g_treeTexts;

// Choosing the same mode again is what makes each iteration refill the tree. Creating the bar and
// reading back its texts lie outside the loop.
void BM_Navigator(benchmark::State& state, UINT nMode) {
  Board& board = BoardOf(static_cast<int>(state.range(0)));
  CNavigateBar bar;
  bar.SetFunctionModuleInfo(&board.manager);
  bar.Create("Navigator", &board.owner, CRect(0, 0, 300, 600), TRUE, 1, WS_CHILD | WS_VISIBLE);
  for (auto _ : state) bar.OnMode(nMode);
  g_treeTexts[{nMode, static_cast<int>(state.range(0))}] = TextsOf(bar.GetTree());
  state.counters["entries"] = bar.GetTree().GetCount();
  bar.DestroyWindow();
}

void BM_QTreeWidget(benchmark::State& state, UINT nMode) {
  const TreeTexts& texts = g_treeTexts[{nMode, static_cast<int>(state.range(0))}];
  // Like a refill: the entries of the previous fill are removed first.
  QTreeWidget tree;
  for (auto _ : state) {
    tree.clear();
    for (const auto& [top, children] : texts) {
      // Passing the parent to the constructor attaches the item and makes the tree its owner, so
      // clear and the tree's destructor free it.
      auto* item = new QTreeWidgetItem(&tree, QStringList(top));
      for (const QString& c : children) new QTreeWidgetItem(item, QStringList(c));
    }
    // Sorting once after the fill avoids finding the sorted place for each item as it is added.
    tree.sortItems(0, Qt::AscendingOrder);
  }
}

// Typing a nail number that only the last top-level entry of Nail mode matches: one walk of every
// top-level entry.
void BM_NavigatorSearch(benchmark::State& state) {
  const int nScale = static_cast<int>(state.range(0));
  Board& board = BoardOf(nScale);
  CNavigateBar bar;
  bar.SetFunctionModuleInfo(&board.manager);
  bar.Create("Navigator", &board.owner, CRect(0, 0, 300, 600), TRUE, 1, WS_CHILD | WS_VISIBLE);
  bar.OnMode(kModeNail);
  // The nails count from 0, so the last one is 99999 at scale 100 and 24999 at scale 25.
  const CString sLast = std::to_string(100000 * nScale / 100 - 1).c_str();
  for (auto _ : state) {
    // The box still holds the number from the previous iteration; emptying it makes the next call
    // a change of text again. Both calls are timed.
    bar.GetSearchBox().SetWindowText("");
    bar.GetSearchBox().SetWindowText(sLast);
  }
  bar.DestroyWindow();
}

// Filled by BM_PartPane and read by BM_QTableWidget, by scale; without the first, the table has no
// rows.
std::map<int, std::vector<QStringList>> g_rows;

void BM_PartPane(benchmark::State& state) {
  Board& board = BoardOf(static_cast<int>(state.range(0)));
  CPartBar bar;
  bar.SetFunctionModuleInfo(&board.manager);
  bar.Create("Parts", &board.owner, CRect(0, 0, 400, 600), TRUE, 2, WS_CHILD | WS_VISIBLE);
  for (auto _ : state) bar.Update(nullptr);
  std::vector<QStringList>& rows = g_rows[static_cast<int>(state.range(0))];
  // With repetitions the function runs again for the same scale, and the rows would otherwise pile
  // up.
  rows.clear();
  // Starts at row 1, leaving out row 0. The 11 columns must match those in BM_QTableWidget, which
  // indexes every stored row up to 10.
  for (int r = 1; r < bar.GetGrid().GetRowCount(); ++r) {
    QStringList cells;
    for (int c = 0; c < 11; ++c) cells << QString::fromUtf8(static_cast<const char*>(bar.GetGrid().GetItemText(r, c)));
    rows.push_back(cells);
  }
  state.counters["rows"] = static_cast<double>(rows.size());
  bar.DestroyWindow();
}

void BM_QTableWidget(benchmark::State& state) {
  const std::vector<QStringList>& rows = g_rows[static_cast<int>(state.range(0))];
  for (auto _ : state) {
    // The table is built and destroyed within each iteration, so both count in its time, unlike
    // the Qt tree, which is kept and cleared.
    QTableWidget table(static_cast<int>(rows.size()), 11);
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
      for (int c = 0; c < 11; ++c) table.setItem(r, c, new QTableWidgetItem(rows[static_cast<size_t>(r)][c]));
  }
}

// Uses its own manager with named but empty layers, so the time depends on their number and not on
// pads. The notification of the layer list is what triggers each rebuild.
void BM_LayerPane(benchmark::State& state) {
  CSystemManager manager(GetICreateGraphicObj());
  ILayerList* pLayers = manager.GetGraphicData()->GetLayerList();
  for (int i = 0; i < state.range(0); ++i)
    pLayers->CreateLayer(LAYER_KIND_GRAPHIC)->SetName(("L" + std::to_string(i)).c_str());
  CWnd owner;
  owner.CreateEx(0, nullptr, "bench", WS_POPUP, CRect(0, 0, 300, 600), nullptr, 0);
  CLayerBar bar;
  bar.SetFunctionModuleInfo(&manager);
  bar.Create("Layer", &owner, CRect(0, 0, 300, 600), TRUE, 3, WS_CHILD | WS_VISIBLE);
  for (auto _ : state) pLayers->NotifyCallBacks(nullptr);
  bar.DestroyWindow();
}

void BM_QListWidget(benchmark::State& state) {
  for (auto _ : state) {
    QListWidget list;
    // Makes the same names, L0 upwards, as BM_LayerPane, but inside the loop, so forming the
    // strings is timed as well.
    for (int i = 0; i < state.range(0); ++i) list.addItem(QString("L%1").arg(i));
  }
}

}  // namespace

// Keep each pane ahead of its Qt counterpart and give both the same arguments, or the texts will
// be missing. The iteration counts are fixed because one fill of a large board is already long.
BENCHMARK_CAPTURE(BM_Navigator, Part, kModePart)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_QTreeWidget, Part, kModePart)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_Navigator, Net, kModeNet)->Arg(1)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_QTreeWidget, Net, kModeNet)
    ->Arg(1)
    ->Arg(25)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(2);
BENCHMARK_CAPTURE(BM_Navigator, Nail, kModeNail)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK_CAPTURE(BM_QTreeWidget, Nail, kModeNail)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_NavigatorSearch)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_PartPane)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_QTableWidget)->Arg(25)->Arg(100)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_LayerPane)->Arg(75)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(20);
BENCHMARK(BM_QListWidget)->Arg(75)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(20);

int main(int argc, char** argv) {
  // Qt reads the platform when the application object is made, so this has to come before
  // AfxWinInit. The last argument 0 leaves a value already set in the environment alone, so the
  // panes can be run on a real display.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  AfxWinInit(argc, argv);
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  // The map is global and would otherwise be destroyed only after main returns, with the boards
  // and their windows still in it.
  g_boards.clear();
  benchmark::Shutdown();
  return 0;
}
