// The component mill commands on a generated board of N parts of 10 holed pins each on the Top
// layer (N x 10 pins), one free holed pad without net inside each part, and four step units:
//   BM_FootDrlUnused       "CreateFootDrl" in drill mode with "Include connector unused holes":
//                          the unused pads found through the bucket grid
//   BM_FootDrlUnusedPlain  the same holes by testing every unused pad against every one-sided
//                          part, as the search is written; checked to find the same holes
//   BM_MillProbeSpacing    "CheckMillProbeSpacing" with 2 N probes (20,000 at N 10,000), the
//                          probes found through the grid of their positions
//   BM_MillProbePlain      every part against every probe, checked to mark the same probes
//   BM_PartMillOverlap     the overlap check on a board of W x 3/4 W mm (400 x 300 at the top):
//                          time and the peak resident memory its two canvases add
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <RecordingHost.h>
#include <apertory/IDCodeManager.h>
#include <benchmark/benchmark.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISurface.h>
#include <boardkeep/IUnit.h>
#include <common/BoardUnits.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <decalwork/MillCommands.h>
#include <stagehand/UnitInfo.h>
#include <testing/PromptScript.h>

#include <string>
#include <vector>

#include "ProcessMemory.h"

namespace {

constexpr LONG kPitch = 10000;
constexpr LONG kPartStep = 80000;

class CSilentOutput : public IOutputWnd {
public:
  void OutputText(const char*, ILayer*, IFeature*) override { ++nLines; }
  void OutputNet(const char*, int) override {}
  void ResetContent() override { nLines = 0; }
  void NextSel(int) override {}
  void OutputPos(const char*, ILayer*, POINT*) override { ++nLines; }
  void MoveToFeature(ILayerList*, int, IGraphicWnd*, ILayer*, IFeature*, int, int) override {}
  void MoveToNet(int) override {}
  int nLines = 0;
};

class CSilentProgress : public IProgressBar {
public:
  void Show(BOOL) override {}
  void SetPos(int) override {}
  void SetText(const char*) override {}
  void StepIt() override {}
};

class CBenchHost : public CRecordingHost {
public:
  explicit CBenchHost(IIctGraphicData* pRoot) : m_pRoot(pRoot) {}
  IProgressBar* GetProgressBar() override { return &m_progress; }
  IOutputWnd* GetOutputWnd() override { return &m_output; }
  IGraphicData* GetGraphicData() override { return m_pRoot; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }
  IUnitInfo* GetUnitInfo() override { return &m_units; }

  IIctGraphicData* m_pRoot;
  CSilentOutput m_output;
  CSilentProgress m_progress;
  CUnitInfo m_units{nullptr};
};

// N parts in rows of 100, each two rows of five holed pins with nets and a free holed pad in
// its middle; four step units beside the board.
class CMillBoard {
public:
  explicit CMillBoard(int nParts, LONG nPartStep = kPartStep)
      : m_root(dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData())) {
    ILayerList* pList = m_root->GetLayerList();
    m_pTop = static_cast<IPhysicLayer*>(pList->CreateLayer(LAYER_KIND_GRAPHIC));
    m_pTop->SetLayerType(LAYER_TYPE_TOP);
    m_pTop->AddLogicLayer()->SetPolarity(1);
    auto* pBottom = static_cast<IPhysicLayer*>(pList->CreateLayer(LAYER_KIND_GRAPHIC));
    pBottom->SetLayerType(LAYER_TYPE_BOTTOM);
    pBottom->AddLogicLayer()->SetPolarity(1);
    const int nDCode = m_pTop->GetDCodeManager()->AddCircle(6000, -1, 0);
    int nNet = 0;
    for (int k = 0; k < nParts; ++k) {
      const POINT origin = {(k % 100) * nPartStep, (k / 100) * nPartStep};
      IPart* pPart = m_root->GetPartManager()->CreatePart(nullptr);
      for (int i = 0; i < 10; ++i) {
        const POINT pt = {origin.x + (i % 5) * kPitch, origin.y + (i / 5) * 3 * kPitch};
        IPad* pPad = Pad(pt, nDCode);
        pPad->SetNet(nNet++);
        pPart->AddPin(pPad, i + 1, m_pTop);
      }
      pPart->CalcRects();
      pPart->SetHeight(20000);
      Pad({origin.x + 2 * kPitch, origin.y + 15000}, nDCode);
    }
    for (int u = 0; u < 4; ++u) {
      IUnit* pUnit = GetICreateGraphicObj()->CreateUnit();
      CQvRef<ISurface> outline(GetICreateGraphicObj()->CreateSurface());
      const POINT box[4] = {{0, 0}, {1000, 0}, {1000, 1000}, {0, 1000}};
      outline->SetOutline(box, 4, 0);
      pUnit->InitUnit(outline.Get(), u + 1);
      pUnit->Apply(POINT{0, (u + 1) * 100 * nPartStep}, nullptr, 0, POINT{0, 0});
      pList->AddUnit(pUnit);
    }
  }

  IPad* Pad(POINT pt, int nDCode) {
    IPad* pPad = m_pTop->GetLogicLayer(0)->AddPad();
    pPad->SetCenterAndDCode(pt, nDCode);
    pPad->SetHole(&pt, 3000, 3000);
    return pPad;
  }

  CQvRef<IIctGraphicData> m_root;
  IPhysicLayer* m_pTop = nullptr;
};

// The free pads inside the parts' outlines by the plain walk: every unused pad against every
// one-sided part.
int PlainUnusedHoles(CMillBoard& board) {
  CQvRef<IDraw> draw(GetICreateGraphicObj()->CreateDraw());
  IPartManager* pParts = board.m_root->GetPartManager();
  std::vector<IPad*> unused;
  ILogicLayer* pLogic = board.m_pTop->GetLogicLayer(0);
  for (int i = 0; i < pLogic->GetPadCount(); ++i) {
    if (pLogic->GetPad(i)->GetNet() == -1) unused.push_back(pLogic->GetPad(i));
  }
  int nFound = 0;
  for (int i = 0; i < pParts->GetPartCount(); ++i) {
    ISurface* pOutline = pParts->GetPart(i)->UpdateOutline();
    for (IPad* pPad : unused) {
      POINT pt;
      pPad->GetHole(&pt, nullptr, nullptr);
      nFound += draw->PtInSurface(&pt, pOutline) != -1 ? 1 : 0;
    }
  }
  return nFound;
}

int RunFootDrl(CMillBoard& board) {
  CBenchHost host(board.m_root.Get());
  CFunction_CreateFootDrl command;
  command.m_iMode = 0;
  command.m_bIgnoreTPFoot = FALSE;
  command.m_bCreateUnusePadsInPart = TRUE;
  command.Run(&host);
  ILayerList* pList = board.m_root->GetLayerList();
  auto* pB = static_cast<IDrlLayer*>(pList->GetLayer(pList->GetLayerCount() - 1));
  return pB->GetFeatureCount();
}

void BM_FootDrlUnused(benchmark::State& state) {
  CMillBoard board(static_cast<int>(state.range(0)));
  int nHoles = 0;
  for (auto _ : state) nHoles = RunFootDrl(board);
  state.counters["holes"] = nHoles;
  // The board and four units: 10 pins and one unused pad per part.
  if (nHoles != 5 * 11 * state.range(0)) state.SkipWithError("not every hole");
}

void BM_FootDrlUnusedPlain(benchmark::State& state) {
  CMillBoard board(static_cast<int>(state.range(0)));
  int nFound = 0;
  for (auto _ : state) nFound = PlainUnusedHoles(board);
  state.counters["unused holes"] = nFound;
  if (nFound != state.range(0)) state.SkipWithError("the plain walk found other holes");
}

// 2 N probes of a type with a component spacing: half on part edges, half between the parts.
void AddProbes(CMillBoard& board, int nProbes) {
  IProbeDB* pDB = board.m_root->GetProbeDB();
  PROBE_TYPE_ENTRY entry;
  entry.nSize = 2000;
  entry.nShownSize = 2000;
  entry.nComponentSpacingHigh = 1000;
  pDB->SetProbeType(PROBE_KIND_ASSIST, 0, &entry);
  IProbeList* pProbes = dynamic_cast<IIctPhysicLayer*>(board.m_pTop)->GetProbeList();
  for (int k = 0; k < nProbes; ++k) {
    const int nPart = k / 2;
    const POINT origin = {(nPart % 100) * kPartStep, (nPart / 100) * kPartStep};
    const POINT pt = k % 2 == 0 ? POINT{origin.x - 3500, origin.y} : POINT{origin.x - 30000, origin.y + 40000};
    pProbes->CreateProbe(PROBE_KIND_ASSIST, 0, pt);
  }
}

void BM_MillProbeSpacing(benchmark::State& state) {
  CMillBoard board(static_cast<int>(state.range(0)));
  AddProbes(board, 2 * static_cast<int>(state.range(0)));
  CBenchHost host(board.m_root.Get());
  CFunction_CheckMillProbeSpacing command;
  int nTop = 0;
  int nBottom = 0;
  for (auto _ : state) command.Check(&host, &nTop, &nBottom);
  state.counters["probes"] = 2.0 * static_cast<double>(state.range(0));
  state.counters["reported"] = nTop;
  if (nTop != state.range(0)) state.SkipWithError("not every near probe");
}

void BM_MillProbePlain(benchmark::State& state) {
  CMillBoard board(static_cast<int>(state.range(0)));
  AddProbes(board, 2 * static_cast<int>(state.range(0)));
  CQvRef<IDraw> draw(GetICreateGraphicObj()->CreateDraw());
  IProbeList* pProbes = dynamic_cast<IIctPhysicLayer*>(board.m_pTop)->GetProbeList();
  IPartManager* pParts = board.m_root->GetPartManager();
  CQvRef<ISurface> copy(GetICreateGraphicObj()->CreateSurface());
  int nMarked = 0;
  for (auto _ : state) {
    for (int j = 0; j < pProbes->GetCount(); ++j) pProbes->GetAt(j)->SetItemData(0);
    for (int i = 0; i < pParts->GetPartCount(); ++i) {
      copy->CopyFrom(pParts->GetPart(i)->GetOutline());
      for (int j = 0; j < pProbes->GetCount(); ++j) {
        IProbe* pProbe = pProbes->GetAt(j);
        RECT rc;
        POINT pt;
        copy->SetLineWidth(pProbe->GetRect(&rc, board.m_pTop)->right - rc.left);
        if (draw->PtInSurface(pProbe->GetPosition(&pt), copy.Get()) != -1) pProbe->SetItemData(1);
      }
    }
    nMarked = 0;
    for (int j = 0; j < pProbes->GetCount(); ++j) nMarked += pProbes->GetAt(j)->GetItemData();
  }
  state.counters["reported"] = nMarked;
  if (nMarked != state.range(0)) state.SkipWithError("the plain walk marked other probes");
}

// Parts spread over W x 3/4 W mm, their outline mill moved by a pin pitch.
void BM_PartMillOverlap(benchmark::State& state) {
  const LONG nWidth = IMath::Long(static_cast<double>(state.range(0)) * UNITS_PER_MM);
  const LONG nStep = nWidth / 100;
  CMillBoard board(100 * 75, nStep);
  CBenchHost host(board.m_root.Get());
  CFunction_CreatePartOutlineMill mill;
  mill.m_bNotInflate = TRUE;
  mill.Run(&host, "T", "");
  ILayerList* pList = board.m_root->GetLayerList();
  auto* pLayer = static_cast<IMillLayer*>(pList->GetLayer(pList->GetLayerCount() - 1));
  CFunction_PartOutlineMillOverlap check;
  int nFound = 0;
  double fExtra = 0;
  for (auto _ : state) {
    vxbench::ResetPeak();
    const double fBefore = vxbench::PeakMiB();
    vx::test::Prompts().ExpectMessage(IDOK);
    nFound = check.CheckSide(&host, FALSE, pLayer, FALSE);
    fExtra = vxbench::PeakMiB() - fBefore;
  }
  state.counters["found"] = nFound;
  state.counters["extra MiB"] = fExtra;
  if (nFound != 0) state.SkipWithError("an outline left uncovered");
}

BENCHMARK(BM_FootDrlUnused)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_FootDrlUnusedPlain)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MillProbeSpacing)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_MillProbePlain)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_PartMillOverlap)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
