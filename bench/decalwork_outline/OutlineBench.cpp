// The automatic component outlines and the outline editor at the sizes of large boards:
//   BM_ClassifyBucketed  the shape classes of the generated board (N parts, 10 pins a part on
//                        average: half two-pin parts of N/2 different spacings, half 18-pin
//                        parts of 50 footprints at the four quarter-turns)
//   BM_ClassifyPlain     the same classes by the walk over every later part of a run (position
//                        comparisons only), for the pair count the buckets avoid
//   BM_CreateDecal       the whole command on that board (question answered Yes, the editor
//                        that follows closed at once)
//   BM_OpenEditor        the editor opened on N outlines and one selection change
//   BM_SilkscreenOverlay the editor's silkscreen overlay over a silkscreen of N lines: the
//                        peak resident memory its cached layer adds
#include <DialogScript.h>
#include <RecordingHost.h>
#include <apertory/IDCodeManager.h>
#include <benchmark/benchmark.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILine.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <decalwork/OutlineCommands.h>
#include <stagehand/UnitInfo.h>
#include <testing/PromptScript.h>
#include <ui/Button.h>

#include <functional>
#include <memory>
#include <vector>

#include "ProcessMemory.h"
#include "outline/DecalEditorDlg.h"
#include "res/DecalworkResource.h"

namespace {

using CPoints = std::vector<POINT>;

// Centres the pads on the origin: two pins at spacing 1000 land at x = -500 and 500. The spacings
// used here are even, so the halving loses nothing.
CPoints Row(int nPins, LONG nSpacing) {
  CPoints pads;
  for (int i = 0; i < nPins; ++i) pads.push_back({i * nSpacing - (nPins - 1) * nSpacing / 2, 0});
  return pads;
}

// Numbers the pins along one column by falling y and back along the other by rising y: 18 pins at
// pitch 1270 run from y = 5080 to -5080, then from -5080 to 5080. An odd pin count would lose its
// last pin to the integer division.
CPoints TwoRows(int nPins, LONG nPitch) {
  CPoints pads;
  const int nRow = nPins / 2;
  for (int i = 0; i < nRow; ++i) pads.push_back({-2700, (nRow - 1) * nPitch / 2 - i * nPitch});
  for (int i = 0; i < nRow; ++i) pads.push_back({2700, -(nRow - 1) * nPitch / 2 + i * nPitch});
  return pads;
}

class CBenchBoard {
public:
  // The two-pin parts take cells 0 to nParts / 2 - 1 and the 18-pin parts start at cell nParts, so
  // no two parts share a cell. With an odd nParts the extra part has 18 pins.
  explicit CBenchBoard(int nParts)
      : m_root(dynamic_cast<IIctGraphicData*>(GetICreateGraphicObj()->CreateGraphicData())) {
    m_pTop = static_cast<IPhysicLayer*>(m_root->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    m_pTop->SetLayerType(LAYER_TYPE_TOP);
    m_pTop->AddLogicLayer()->SetPolarity(1);
    m_nDCode = m_pTop->GetDCodeManager()->AddCircle(600, -1, 0);
    for (int k = 0; k < nParts / 2; ++k) Add(Row(2, 1000 + 40 * k), k);
    for (int k = 0; k < nParts - nParts / 2; ++k) {
      CPoints pads = TwoRows(18, 1270 + 100 * (k % 50));
      // The turn comes before Add moves the pads to their cell, so it is about the part's own
      // centre and keeps the pin order. k = 0 to 49 give pitches 1270 to 6170 unturned, k = 50 is
      // pitch 1270 again at 90 degrees, and k = 200 repeats k = 0.
      for (POINT& pt : pads) IMath::RotateInt(&pt, 90 * ((k / 50) % 4));
      Add(pads, nParts + k);
    }
    m_nPins = 0;
    for (int i = 0; i < Parts()->GetPartCount(); ++i) m_nPins += Parts()->GetPart(i)->GetPinCount();
  }
  IPartManager* Parts() const { return m_root->GetPartManager(); }

  CQvRef<IIctGraphicData> m_root;
  IPhysicLayer* m_pTop = nullptr;
  int m_nDCode = 0;
  int m_nPins = 0;

private:
  // Cells lie 200 to a row and 400000 apart, so cell 10000 is at (0, 20000000). On a board of
  // 10000 parts the widest two-pin part has its pads 200960 apart, which still leaves a gap to its
  // neighbour.
  void Add(const CPoints& pads, int nCell) {
    const POINT at = {(nCell % 200) * 400000, (nCell / 200) * 400000};
    IPart* pPart = Parts()->CreatePart(nullptr);
    for (size_t i = 0; i < pads.size(); ++i) {
      IPad* pPad = m_pTop->GetLogicLayer(0)->AddPad();
      pPad->SetCenterAndDCode({pads[i].x + at.x, pads[i].y + at.y}, m_nDCode);
      pPart->AddPin(pPad, static_cast<int>(i) + 1, m_pTop);
    }
    // Comes after the last pin, so that the rectangles take in every pad.
    pPart->CalcRects();
  }
};

// Keeps a plain pointer to the board's root, so the board must outlive the host; the benchmarks
// declare the board first.
class CBenchHost : public CRecordingHost {
public:
  explicit CBenchHost(IIctGraphicData* pRoot) : m_pRoot(pRoot) { m_pGraphicWnd = &m_view; }
  IGraphicData* GetGraphicData() override { return m_pRoot; }
  ICreateGraphicObj* GetCreateGraphicObj() override { return GetICreateGraphicObj(); }
  IUnitInfo* GetUnitInfo() override { return &m_units; }
  IIctGraphicData* m_pRoot;
  CRecordingGraphicWnd m_view;
  CUnitInfo m_units{nullptr};
};

void BM_ClassifyBucketed(benchmark::State& state) {
  CBenchBoard board(static_cast<int>(state.range(0)));
  CDecalClassifier::Result result;
  for (auto _ : state) CDecalClassifier::Classify(board.Parts(), GetICreateGraphicObj(), &result);
  state.counters["classes"] = result.nClassCount;
  state.counters["pins"] = board.m_nPins;
}

// The descriptors and pin counts are made before the timed loop, so this times the comparisons
// alone, while BM_ClassifyBucketed times the whole Classify call.
void BM_ClassifyPlain(benchmark::State& state) {
  CBenchBoard board(static_cast<int>(state.range(0)));
  std::vector<CDecalClassifier::PinDescriptor> d;
  std::vector<int> pins;
  for (int i = 0; i < board.Parts()->GetPartCount(); ++i) {
    IPart* pPart = board.Parts()->GetPart(i);
    d.push_back(CDecalClassifier::Describe(pPart, CDecalClassifier::PadCentre(pPart), pPart->GetAngle()));
    pins.push_back(pPart->GetPinCount());
  }
  double fPairs = 0;
  int nClasses = 0;
  for (auto _ : state) {
    std::vector<int> classes(d.size(), 0);
    fPairs = 0;
    nClasses = 0;
    for (size_t j = 0; j < d.size(); ++j) {
      // Class 0 means not yet placed, and real classes start at 1. A part already matched to an
      // earlier one starts no walk of its own.
      if (classes[j] != 0) continue;
      classes[j] = ++nClasses;
      for (size_t k = j + 1; k < d.size(); ++k) {
        // Parts with another pin count are passed over before the pair is counted. If no two
        // spacings match, the 5000 two-pin parts of a 10000-part board alone give 5000 * 4999 / 2
        // = 12497500 pairs.
        if (classes[k] != 0 || pins[k] != pins[j]) continue;
        ++fPairs;
        if (CDecalClassifier::MatchTurn(d[j], d[k]) >= 0) classes[k] = nClasses;
      }
    }
  }
  state.counters["pairs"] = fPairs;
  state.counters["classes"] = nClasses;
}

void BM_CreateDecal(benchmark::State& state) {
  CBenchBoard board(static_cast<int>(state.range(0)));
  CBenchHost host(board.m_root.Get());
  vx::test::CPromptScript script;
  // The script is a local object, so the old service has to be put back before the function
  // returns.
  vx::IPromptService* pOld = vx::SetPromptService(&script);
  CFunction_CreateDecal command;
  for (auto _ : state) {
    script.ExpectDialog(IDD_DECALWORK_CREATE_DECAL, IDOK);
    // The question is expected only when the table already holds outlines. On the first pass it is
    // empty; once a pass has filled it, the Yes must be queued between the two dialogs.
    if (board.m_root->GetDecalTable()->GetDecalCount() != 0) script.ExpectMessage(IDYES);
    script.ExpectDialog(IDD_DECALWORK_DECAL_EDITOR, IDCANCEL);
    command.OnThreadCommand(&host);
  }
  vx::SetPromptService(pOld);
  state.counters["outlines"] = board.m_root->GetDecalTable()->GetDecalCount();
  state.counters["pins"] = board.m_nPins;
}

// A board whose every part has an outline of its own.
class COutlinedBoard : public CBenchBoard {
public:
  // The names D0, D1 and so on differ for each part, so no two parts share an outline. The
  // outlines get a name here but no shapes.
  explicit COutlinedBoard(int nOutlines) : CBenchBoard(nOutlines) {
    IDecalTable* pTable = m_root->GetDecalTable();
    for (int i = 0; i < Parts()->GetPartCount(); ++i) {
      CString sName;
      sName.Format("D%d", i);
      Parts()->GetPart(i)->SetDecal(pTable->AddDecal(sName));
    }
  }
};

// The dialog's answer is queued before the command runs, because OnCommand opens the editor
// itself. The callback drives the open editor and then ends it, which lets OnCommand return.
void RunEditor(CBenchHost& host, const std::function<void(CDecalEditorDlg*)>& drive) {
  vx::test::CPromptScript script;
  vx::IPromptService* pOld = vx::SetPromptService(&script);
  script.ExpectDialog(IDD_DECALWORK_DECAL_EDITOR, vx::test::DriveDialog([&](vx::test::CDialogDriver& d) {
                        drive(d.As<CDecalEditorDlg>());
                        d.Dialog()->EndDialog(IDCANCEL);
                      }));
  CFunction_EditDecal().OnCommand(&host);
  vx::SetPromptService(pOld);
}

// The time covers opening the editor, one click on Next and closing it again.
void BM_OpenEditor(benchmark::State& state) {
  COutlinedBoard board(static_cast<int>(state.range(0)));
  CBenchHost host(board.m_root.Get());
  for (auto _ : state) {
    RunEditor(host, [](CDecalEditorDlg* pDlg) {
      static_cast<CButton*>(pDlg->GetDlgItem(IDC_DECALWORK_EDITOR_NEXT))->Click();
    });
  }
  state.counters["outlines"] = static_cast<double>(state.range(0));
}

// Two outlines are enough to open the editor and keep their share of the memory small beside the
// lines.
void BM_SilkscreenOverlay(benchmark::State& state) {
  COutlinedBoard board(2);
  auto* pSilk = static_cast<IPhysicLayer*>(board.m_root->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
  pSilk->SetLayerType(LAYER_TYPE_SILKSCREEN_TOP);
  ILogicLayer* pLogic = pSilk->AddLogicLayer();
  pLogic->SetPolarity(1);
  const int nCode = pSilk->GetDCodeManager()->AddCircle(100, -1, 0);
  for (int i = 0; i < state.range(0); ++i) pLogic->AddLine()->Set({i * 10, 0}, {i * 10, 5000}, nCode);
  CBenchHost host(board.m_root.Get());
  double fExtra = 0;
  for (auto _ : state) {
    // Read after the board and its lines are built, so their memory is in the baseline. The peak
    // is reset as well, or a higher one from the building could hide what the overlay adds.
    const double fBefore = static_cast<double>(vxbench::StatusKb("VmRSS")) / 1024.0;
    vxbench::ResetPeak();
    RunEditor(host, [](CDecalEditorDlg* pDlg) {
      static_cast<CButton*>(pDlg->GetDlgItem(IDC_DECALWORK_EDITOR_SHOW_SILK))->Click();
    });
    fExtra = vxbench::PeakMiB() - fBefore;
  }
  state.counters["extra MiB"] = fExtra;
}

BENCHMARK(BM_ClassifyBucketed)->Arg(10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClassifyPlain)->Arg(10000)->Unit(benchmark::kMillisecond);
// The first iteration starts with an empty table and the second can meet the outlines of the
// first, so the reported time is a mean of both cases.
BENCHMARK(BM_CreateDecal)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);
BENCHMARK(BM_OpenEditor)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(3);
// One iteration only: a second could start with memory the process kept from the first, and its
// smaller difference would overwrite fExtra.
BENCHMARK(BM_SilkscreenOverlay)->Arg(500000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
