// The package database and the outline editor's package reference at the sizes of large boards.
// The board: N outlines of two to 40 pads in two rows (20 pin counts, each at N/20 pitches), five
// components each, and a library of one package per outline under the outline's name, in an
// order of its own.
//   BM_AddAll             "Add all" in the open dialog over a list of N packages of the same
//                         names, answered "Yes to all": the list lookup per name
//   BM_ReferIndexed       the first matching package of every outline, "by name" off, through
//                         the index by name and by pin count
//   BM_ReferPlain         the same matches by the plain scan of the library, which compares the
//                         pads of every package of the outline's pin count
//   BM_DeviceReport       the device report of N outlines of one component each
#include <DialogScript.h>
#include <PlainPackageMatch.h>
#include <RecordingHost.h>
#include <apertory/IDCodeManager.h>
#include <base/SaveFile.h>
#include <benchmark/benchmark.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/ICreateGraphicObj.h>
#include <boardkeep/IDecalTable.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/ILogicLayer.h>
#include <boardkeep/IPackage.h>
#include <boardkeep/IPackageLib.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IPhysicLayer.h>
#include <common/QvRef.h>
#include <decalwork/PackageCommands.h>
#include <stagehand/UnitInfo.h>
#include <testing/PromptScript.h>
#include <ui/ListBox.h>

#include <vector>

#include "BoardBenchHost.h"
#include "outline/DecalReport.h"
#include "outline/PackageReference.h"
#include "package/PackageDBDlg.h"
#include "res/DecalworkResource.h"

namespace {

using CPoints = std::vector<POINT>;

CPoints TwoRows(int nPins, LONG nPitch) {
  CPoints pads;
  const int nRow = nPins / 2;
  for (int i = 0; i < nRow; ++i) pads.push_back({-3000, (nRow - 1) * nPitch / 2 - i * nPitch});
  for (int i = 0; i < nRow; ++i) pads.push_back({3000, -(nRow - 1) * nPitch / 2 + i * nPitch});
  return pads;
}

// The board and the host of the commands on it, with a view and a display unit in mil.
class CPackageBoard : public vxbench::CBoardBenchHost {
public:
  CPackageBoard(int nOutlines, int nPartsEach) : m_root(dynamic_cast<IIctGraphicData*>(m_data.Get())) {
    m_pGraphicWnd = &m_view;
    m_pTop = static_cast<IPhysicLayer*>(m_root->GetLayerList()->CreateLayer(LAYER_KIND_GRAPHIC));
    m_pTop->SetLayerType(LAYER_TYPE_TOP);
    m_pTop->AddLogicLayer()->SetPolarity(1);
    m_nDCode = m_pTop->GetDCodeManager()->AddCircle(600, -1, 0);
    Lib()->RemoveAll();
    std::vector<IPart*> firsts;
    for (int i = 0; i < nOutlines; ++i) {
      const CPoints pads = TwoRows(2 * (1 + i % 20), 1000 + 10 * (i / 20));
      CString sName;
      sName.Format("D%d", i);
      const int nDecal = AddDecal(sName, pads);
      for (int k = 0; k < nPartsEach; ++k) {
        IPart* pPart = Place(pads, i * nPartsEach + k);
        pPart->SetDecal(nDecal);
        pPart->SetHeight(10 * (k % 3));
        if (k == 0) firsts.push_back(pPart);
      }
    }
    // The library in an order of its own: every seventh outline, round and round.
    for (int n = 0; n < nOutlines; ++n) {
      const int i = static_cast<int>((static_cast<long long>(n) * 7) % nOutlines);
      IPackage* pPackage = GetICreateGraphicObj()->CreatePackage();
      pPackage->CreateFromPart(firsts[static_cast<size_t>(i)]);
      CString sName;
      sName.Format("D%d", i);
      pPackage->SetName(sName);
      Lib()->AddPackage(pPackage);
    }
  }

  IUnitInfo* GetUnitInfo() override { return &m_units; }
  IPartManager* Parts() const { return m_root->GetPartManager(); }
  IDecalTable* Table() const { return m_root->GetDecalTable(); }
  IPackageLib* Lib() const { return m_root->GetPackageLib(); }

  IIctGraphicData* m_root;
  IPhysicLayer* m_pTop = nullptr;
  int m_nDCode = 0;
  CRecordingGraphicWnd m_view;
  CUnitInfo m_units{nullptr};

private:
  int AddDecal(const CString& sName, const CPoints& pads) {
    const int nDecal = Table()->AddDecal(sName);
    CQvRef<IPhysicLayer> layer(GetICreateGraphicObj()->CreatePhysicLayer());
    layer->AddLogicLayer()->SetPolarity(1);
    const int nCode = layer->GetDCodeManager()->AddCircle(600, -1, 0);
    for (const POINT& pt : pads) layer->GetLogicLayer(0)->AddPad()->SetCenterAndDCode(pt, nCode);
    DECAL_SHAPES shapes;
    shapes.pLayers[2] = layer.Get();
    Table()->SetDecalShapes(nDecal, &shapes);
    Table()->BuildDecalSurface(nDecal, FALSE);
    return nDecal;
  }

  IPart* Place(const CPoints& pads, int nCell) {
    const POINT at = {(nCell % 200) * 100000, (nCell / 200) * 100000};
    IPart* pPart = Parts()->CreatePart(nullptr);
    for (size_t i = 0; i < pads.size(); ++i) {
      IPad* pPad = m_pTop->GetLogicLayer(0)->AddPad();
      pPad->SetCenterAndDCode({pads[i].x + at.x, pads[i].y + at.y}, m_nDCode);
      pPart->AddPin(pPad, static_cast<int>(i) + 1, m_pTop);
    }
    pPart->CalcRects();
    return pPart;
  }
};

void BM_AddAll(benchmark::State& state) {
  const int nOutlines = static_cast<int>(state.range(0));
  CPackageBoard board(nOutlines, 5);
  vx::test::CPromptScript script;
  vx::IPromptService* pOld = vx::SetPromptService(&script);
  int nListed = 0;
  script.ExpectDialog(IDD_DECALWORK_PACKAGE_DB, vx::test::DriveDialog([&](vx::test::CDialogDriver& d) {
                        for (auto _ : state) {
                          script.ExpectMessage(IDOK);
                          script.ExpectDialog(IDD_DECALWORK_PACKAGE_REPLACE, vx::test::DriveDialog([](auto& r) {
                                                r.Press(IDC_DECALWORK_REPLACE_YES_ALL);
                                              }));
                          script.ExpectMessage(IDOK);
                          d.Press(IDC_DECALWORK_PKG_ADD_ALL);
                        }
                        nListed = static_cast<CListBox*>(d.Item(IDC_DECALWORK_PKG_LIST))->GetCount();
                        d.Press(IDCANCEL);
                      }));
  CFunction_PackageDB().OnCommand(&board);
  vx::SetPromptService(pOld);
  state.counters["outlines"] = nOutlines;
  state.counters["listed"] = nListed;
}

// Both forms find the same first package for every outline; "found" counts the outlines that
// found one, "same" is 1 when the forms agree everywhere.
void CountMatches(benchmark::State& state, const CPackageBoard& board, const std::vector<int>& found) {
  int nFound = 0;
  bool bSame = true;
  for (int i = 0; i < static_cast<int>(found.size()); ++i) {
    nFound += found[static_cast<size_t>(i)] >= 0;
    bSame =
        bSame && found[static_cast<size_t>(i)] == decaltest::PlainPackageMatch(board.Lib(), board.Table(), i, false);
  }
  state.counters["found"] = nFound;
  state.counters["same"] = bSame ? 1 : 0;
}

void BM_ReferIndexed(benchmark::State& state) {
  const int nOutlines = static_cast<int>(state.range(0));
  CPackageBoard board(nOutlines, 5);
  PACKAGE_REFER_OPTIONS options;
  options.bByName = FALSE;
  std::vector<int> found(static_cast<size_t>(nOutlines), -1);
  for (auto _ : state) {
    CPackageReference reference(board.Lib(), board.Table(), board.Parts());
    for (int i = 0; i < nOutlines; ++i) found[static_cast<size_t>(i)] = reference.Match(i, options);
  }
  CountMatches(state, board, found);
}

void BM_ReferPlain(benchmark::State& state) {
  const int nOutlines = static_cast<int>(state.range(0));
  CPackageBoard board(nOutlines, 5);
  std::vector<int> found(static_cast<size_t>(nOutlines), -1);
  for (auto _ : state) {
    for (int i = 0; i < nOutlines; ++i)
      found[static_cast<size_t>(i)] = decaltest::PlainPackageMatch(board.Lib(), board.Table(), i, false);
  }
  state.counters["outlines"] = nOutlines;
}

void BM_DeviceReport(benchmark::State& state) {
  const int nOutlines = static_cast<int>(state.range(0));
  CPackageBoard board(nOutlines, 1);
  std::vector<CArray<int, int>> parts(static_cast<size_t>(nOutlines));
  std::vector<DECAL_LIST_ENTRY> entries;
  for (int i = 0; i < nOutlines; ++i) {
    parts[static_cast<size_t>(i)].Add(i);
    DECAL_LIST_ENTRY entry;
    board.Table()->GetDecalName(i, &entry.sText);
    entry.sText = "[T]" + entry.sText;
    entry.nDecal = i;
    entry.pParts = &parts[static_cast<size_t>(i)];
    entries.push_back(entry);
  }
  size_t nBytes = 0;
  for (auto _ : state) {
    COutputText text;
    WriteDeviceReport(text, entries, board.Table(), board.Parts(), &board.m_units);
    nBytes = text.GetText().size();
  }
  state.counters["bytes"] = static_cast<double>(nBytes);
}

BENCHMARK(BM_AddAll)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(3);
BENCHMARK(BM_ReferIndexed)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReferPlain)->Arg(500)->Arg(1000)->Arg(2000)->Unit(benchmark::kMillisecond)->Iterations(1);
BENCHMARK(BM_DeviceReport)->Arg(10000)->Unit(benchmark::kMillisecond);

}  // namespace
