// "Set test point": the chosen test points, their kinds and probes written into the board, the
// lines for nets left short, the enlargement of backup probes on through-hole pins, and the
// four-wire report offered at the end of a run.
#include <IOutputWnd.h>
#include <base/Prompt.h>
#include <base/SaveFile.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IPad.h>
#include <corekit/NumberScan.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <common/BoardUnits.h>
#include <fixturedesk/SelectTestPt.h>
#include <ui/FileDialog.h>

#include <algorithm>
#include <cstdlib>
#include <memory>

#include "res/FixturedeskResource.h"
#include "select/ProbeGrid.h"
#include "select/SelectRecords.h"

namespace {

using selectrec::Cand;

// These kinds are kept in the pad's ExtInt. WriteTestPoints stores them there, GetNetTestPosition
// finds a net's first point by KIND_FIRST, and IsDipBackupToEnlarge picks its probes by
// TP_KIND_BACKUP, so the values must stay distinct and agree with those that arrive in nForceKind.
constexpr int KIND_FIRST = 0;
constexpr int KIND_ASSISTANT = 1;
constexpr int KIND_SECOND = 2;
constexpr int TP_KIND_BACKUP = 3;

// The net's first test point: none when a test point of the net existed before the run; else the
// lowest-index selected candidate that may be first, preferring one that is not an added backup.
TP_CAND* ChooseFirst(const TP_NET* pNet) {
  int nFirst = -1;
  int nFirstBackup = -1;
  for (INT_PTR s = 0; s < pNet->aSelected.GetSize(); ++s) {
    const int k = pNet->aSelected[s];
    const TP_CAND* p = Cand(pNet, k);
    // An earlier test point anywhere in the selection ends the search, even when a slot is already
    // filled. WriteTestPoints then stores no KIND_FIRST for the net.
    if (p->bWasTestPoint) return nullptr;
    if (p->bNotFirst) continue;
    // The lowest index is kept separately for ordinary candidates and for added backups. With 7, 3
    // and 5 selected and 3 an added backup, the slots end as 5 and 3, and 5 is returned.
    int& nSlot = p->bBackupAdded ? nFirstBackup : nFirst;
    if (nSlot == -1 || k < nSlot) nSlot = k;
  }
  const int k = nFirst != -1 ? nFirst : nFirstBackup;
  return k == -1 ? nullptr : Cand(pNet, k);
}

// The cast yields null both for a null layer and for one that is not an IIctPhysicLayer, so
// callers need a single test on the result.
IProbeList* ProbeListOf(IPhysicLayer* pLayer) {
  auto* pIct = dynamic_cast<IIctPhysicLayer*>(pLayer);
  return pIct != nullptr ? pIct->GetProbeList() : nullptr;
}

}  // namespace

void CFunction_SelectTestPt::SetTestPoints(CPtrArray& nets) {
  for (INT_PTR i = 0; i < nets.GetSize(); ++i) MarkNetTestPoints(static_cast<TP_NET*>(nets[i]));
}

void CFunction_SelectTestPt::MarkNetTestPoints(TP_NET* pNet) {
  // The report comes before the emptiness test, so a net that got no test point at all is still
  // reported.
  ReportShortNet(pNet);
  if (!pNet->aSelected.IsEmpty()) WriteTestPoints(pNet);
}

void CFunction_SelectTestPt::ReportShortNet(TP_NET* pNet) {
  const INT_PTR nSelected = pNet->aSelected.GetSize();
  // A net that wants one point or none is not reported here, even with nothing selected: 1 of 2 is
  // reported, 0 of 1 is not.
  if (pNet->nWanted <= 1 || nSelected >= pNet->nWanted) return;
  CString sLine;
  sLine.Format(FixturedeskString(IDS_TP_COUNT_LESS), pNet->nWanted, static_cast<int>(nSelected));
  m_pOutput->OutputNet(NetName(pNet->nNet) + "--" + sLine, pNet->nNet);
  if (pNet->asFourWirePins.IsEmpty()) return;
  for (INT_PTR i = 0; i < pNet->asFourWirePins.GetSize(); ++i) {
    IPhysicLayer* pLayer = nullptr;
    IPad* pPad = FindPinPad(pNet->asFourWirePins[i], &pLayer);
    CString sPin;
    sPin.Format(FixturedeskString(IDS_FOUR_WIRE_PROBE_LESS), pNet->asFourWirePins[i].GetString());
    // The pin's line is put out even if its pad can't be found; it then carries no layer or pad.
    m_pOutput->OutputText("    ---" + sPin, pPad != nullptr ? pLayer : nullptr, pPad);
  }
  m_aFourWireFailed.Add(pNet);
}

void CFunction_SelectTestPt::WriteTestPoints(TP_NET* pNet) {
  TP_CAND* pFirst = ChooseFirst(pNet);
  if (pFirst != nullptr) {
    pFirst->pPad->SetTestPoint(&pFirst->ptTest);
    pFirst->pPad->SetExtInt(KIND_FIRST);
  }
  IPad* pLastAssistant = nullptr;
  for (INT_PTR s = 0; s < pNet->aSelected.GetSize(); ++s) {
    TP_CAND* p = Cand(pNet, pNet->aSelected[s]);
    // The first point already has its kind, and points from before the run keep the position and
    // kind they had.
    if (p == pFirst || p->bWasTestPoint) continue;
    // A forced kind outranks the backup mark, so a forced candidate that is also an added backup
    // gets nForceKind.
    const int nKind = p->bForced ? p->nForceKind : p->bBackupAdded ? TP_KIND_BACKUP : KIND_ASSISTANT;
    p->pPad->SetTestPoint(&p->ptTest);
    p->pPad->SetExtInt(nKind);
    if (nKind == KIND_ASSISTANT) pLastAssistant = p->pPad;
  }
  bool bHasSecond = false;
  for (INT_PTR s = 0; s < pNet->aSelected.GetSize() && !bHasSecond; ++s) {
    const TP_CAND* p = Cand(pNet, pNet->aSelected[s]);
    // The kind is read from the pad, not the candidate, so a KIND_SECOND left on an earlier test
    // point counts as well as one forced in this run.
    bHasSecond = p != pFirst && p->pPad->GetExtInt() == KIND_SECOND;
  }
  // A net with four-wire pins needs a second point. If none has that kind yet, the last assistant
  // written above is promoted; a net without assistants is left as it is.
  if (!pNet->asFourWirePins.IsEmpty() && !bHasSecond && pLastAssistant != nullptr)
    pLastAssistant->SetExtInt(KIND_SECOND);
}

IPad* CFunction_SelectTestPt::FindPinPad(const CString& sName, IPhysicLayer** ppLayer) {
  // The split is at the last dot, so a part name may itself contain dots: "U1.A.3" gives part
  // "U1.A" and pin "3".
  const int nDot = sName.ReverseFind('.');
  if (nDot < 0 || m_pPartManager == nullptr) return nullptr;
  IPart* pPart = PartAt(m_pPartManager->FindPart(sName.Left(nDot)));
  if (pPart == nullptr) return nullptr;
  int nValue = 0;
  if (CNumberScan::Int(sName.Mid(nDot + 1).GetString(), nValue) != NUMBER_OK) return nullptr;
  // The number in the name is a pin value, not an index, so it is looked up first and the index
  // found is checked against the pin count.
  const int nPin = pPart->FindPinByValue(nValue);
  if (nPin < 0 || nPin >= pPart->GetPinCount()) return nullptr;
  // The layer is set only once the pin is found, and before the cast to IPad can fail. Callers
  // should set it to null beforehand and rely on it only when a pad is returned.
  if (ppLayer != nullptr) *ppLayer = pPart->GetPinLayer(nPin);
  return dynamic_cast<IPad*>(pPart->GetPin(nPin, nullptr));
}

// Run this after SetTestPoints, because backups are recognised by the kind stored on their pads.
void CFunction_SelectTestPt::OptimizeDipBackups(CPtrArray& nets) {
  CPtrArray selected;
  CPtrArray candNets;
  CArray<int, int> indices;
  CollectSelected(nets, selected, candNets, indices, TRUE);
  const bool bAny = std::any_of(selected.GetData(), selected.GetData() + selected.GetSize(),
                                [](void* p) { return IsDipBackupToEnlarge(static_cast<const TP_CAND*>(p)); });
  if (!bAny) return;
  if (m_bProbeGrids) m_pPlacedGrid = std::make_unique<CProbeGrid>(ProbeReachOf(nets), selected);
  for (INT_PTR i = 0; i < nets.GetSize(); ++i) OptimizeNetDipBackups(static_cast<TP_NET*>(nets[i]), selected);
  m_pPlacedGrid.reset();
}

bool CFunction_SelectTestPt::IsDipBackupToEnlarge(const TP_CAND* pCand) {
  return pCand->nPart != -1 && !pCand->bSmd && pCand->nNailType == 3 && pCand->pPad->GetExtInt() == TP_KIND_BACKUP;
}

void CFunction_SelectTestPt::OptimizeNetDipBackups(TP_NET* pNet, const CPtrArray& selected) {
  for (INT_PTR s = 0; s < pNet->aSelected.GetSize(); ++s) {
    TP_CAND* p = Cand(pNet, pNet->aSelected[s]);
    // Candidates are changed in place, so each enlargement is checked against the probe sizes that
    // earlier ones left behind. The order of nets and selections can therefore affect the result.
    if (IsDipBackupToEnlarge(p)) EnlargeDipBackupProbe(p, selected);
  }
}

// The bigger probe is taken only when every probe it would touch is of nail type 1 and can step
// down one type clear of it.
BOOL CFunction_SelectTestPt::EnlargeDipBackupProbe(TP_CAND* pCand, const CPtrArray& selected) {
  // The bigger probe is tried out in a scratch candidate, and the neighbours' smaller ones in
  // steps. Nothing selected is altered until all checks have passed, so a refusal leaves every
  // probe as it was.
  TP_CAND bigger;
  bigger.ptTest = pCand->ptTest;
  if (!FindAdjacentProbe(pCand, TRUE, &bigger.nProbe, &bigger.nProbeSize, &bigger.nProbeSpacing, &bigger.nNailType))
    return FALSE;
  struct STEP {
    TP_CAND* pCand;
    int nProbe, nSize, nSpacing, nNailType;
  };
  std::vector<STEP> steps;
  for (TP_CAND* q : PlacedNear(pCand->ptTest, pCand->bTop, selected)) {
    // Probes on the other side of the board don't matter, and the spacing used is the larger of
    // the two probes' own.
    if (q == pCand || q->bTop != pCand->bTop ||
        !ProbesCollide(bigger.ptTest, bigger.nProbeSize, q->ptTest, q->nProbeSize,
                       std::max(bigger.nProbeSpacing, q->nProbeSpacing)))
      continue;
    STEP s{q, 0, 0, 0, 0};
    if (q->nNailType != 1 || !FindAdjacentProbe(q, FALSE, &s.nProbe, &s.nSize, &s.nSpacing, &s.nNailType) ||
        ProbesCollide(bigger.ptTest, bigger.nProbeSize, q->ptTest, s.nSize, std::max(bigger.nProbeSpacing, s.nSpacing)))
      return FALSE;
    steps.push_back(s);
  }
  for (const STEP& s : steps) {
    s.pCand->nProbe = s.nProbe;
    s.pCand->nProbeSize = s.nSize;
    s.pCand->nProbeSpacing = s.nSpacing;
    s.pCand->nNailType = s.nNailType;
  }
  pCand->nProbe = bigger.nProbe;
  pCand->nProbeSize = bigger.nProbeSize;
  pCand->nProbeSpacing = bigger.nProbeSpacing;
  pCand->nNailType = bigger.nNailType;
  return TRUE;
}

void CFunction_SelectTestPt::UpdateProbes(CPtrArray& nets) {
  IPhysicLayer* sides[2] = {m_pTopLayer, m_pBotLayer};
  for (IPhysicLayer* pLayer : sides)
    if (IProbeList* pList = ProbeListOf(pLayer); pList != nullptr) pList->SyncTestPointProbes(pLayer, FALSE);
  // Clearing to -1 has to come between the sync and the storing: UpdateProbeNumbers reads item
  // data from any pad with a probe, and a leftover value would be taken for a type index.
  for (IPhysicLayer* pLayer : sides)
    if (pLayer != nullptr) pLayer->SetItemDataAll(-1, 0);
  for (INT_PTR i = 0; i < nets.GetSize(); ++i) StoreProbeColumns(static_cast<TP_NET*>(nets[i]));
  for (IPhysicLayer* pLayer : sides)
    if (pLayer != nullptr) UpdateProbeNumbers(pLayer);
}

void CFunction_SelectTestPt::StoreProbeColumns(TP_NET* pNet) {
  for (INT_PTR s = 0; s < pNet->aSelected.GetSize(); ++s) {
    const TP_CAND* p = Cand(pNet, pNet->aSelected[s]);
    // nProbe is a position in aProbes, and the entry there is what gets stored. With aProbes 4, 7,
    // 9 and nProbe 2 the pad receives 9; a position outside the array gives -1.
    const bool bHasProbe = p->nProbe >= 0 && p->nProbe < p->aProbes.GetSize();
    p->pPad->SetItemData(bHasProbe ? p->aProbes[p->nProbe] : -1);
  }
}

void CFunction_SelectTestPt::UpdateProbeNumbers(IPhysicLayer* pLayer) {
  IProbeList* pList = ProbeListOf(pLayer);
  if (pList == nullptr) return;
  for (int i = 0; i < pList->GetProbeCount(); ++i) {
    IProbe* pProbe = pList->GetProbe(i);
    IFeature* pPad = pProbe != nullptr ? pProbe->GetAttached() : nullptr;
    // A probe attached to no pad also gets -1.
    if (pProbe != nullptr) pProbe->SetTypeIndex(pPad != nullptr ? static_cast<int>(pPad->GetItemData()) : -1);
  }
}

bool CFunction_SelectTestPt::GetNetTestPosition(TP_NET* pNet, POINT* pOut) {
  for (INT_PTR s = 0; s < pNet->aSelected.GetSize(); ++s) {
    IPad* pPad = Cand(pNet, pNet->aSelected[s])->pPad;
    // The first pad of kind KIND_FIRST decides: if it has no test point to give, the result is
    // false and no later pad is tried.
    if (pPad->GetExtInt() == KIND_FIRST) return pPad->GetTestPoint(pOut) != FALSE;
  }
  return false;
}

void CFunction_SelectTestPt::WriteFourWireReport(const CPtrArray& nets, COutputText& out) {
  out.TextLines("4WL error Report -- VexaCam\nUnit: mm\n\n       NetName       X       Y             Part\n\n");
  for (INT_PTR n = 0; n < nets.GetSize(); ++n) {
    auto* pNet = static_cast<TP_NET*>(nets[n]);
    CString sName;
    if (m_pGraphicData != nullptr) m_pGraphicData->GetNetName(&sName, pNet->nNet);
    if (sName.IsEmpty()) sName.Format("#NET%d", pNet->nNet);
    CString sPosition = "NoTest";
    POINT pt{};
    if (GetNetTestPosition(pNet, &pt)) sPosition.Format("%5.3f  %5.3f", pt.x * MM_PER_UNIT, pt.y * MM_PER_UNIT);
    // One line is written for each four-wire pin, repeating the net's name and position. A net
    // without such pins adds nothing.
    for (INT_PTR i = 0; i < pNet->asFourWirePins.GetSize(); ++i)
      out.FormatLine("%14s %18s %14s", sName.GetString(), sPosition.GetString(), pNet->asFourWirePins[i].GetString());
  }
}

// The file is written whole beside its place and renamed over it, so a failed write keeps the
// file that was there.
void CFunction_SelectTestPt::ReportFourWireErrors(CPtrArray& nets) {
  CString sAsk;
  sAsk.Format(FixturedeskString(IDS_FOUR_WIRE_REPORT_ASK), static_cast<int>(nets.GetSize()));
  if (AfxMessageBox(sAsk, MB_YESNO) != IDYES) return;
  CFileDialog dlg(FALSE, "txt", nullptr, OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT,
                  FixturedeskString(IDS_TEXT_FILE_FILTER), nullptr);
  if (dlg.DoModal() != IDOK) return;
  COutputText text;
  WriteFourWireReport(nets, text);
  if (!SaveFileReplacing(dlg.GetPathName(), text)) AfxMessageBox(FixturedeskString(IDS_FAIL_TO_OPEN_FILE), MB_OK);
}
