// "Initialize probe": the test position and the probe types of every candidate (use, pad and hole
// ranges, allowed nail types, clearance from other components and from the board edge), the
// reasons of candidates no probe fits, and the SMD offsets of surface pins.
#include <IOutputWnd.h>
#include <IProgressBar.h>
#include <apertory/IDCodeManager.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IPart.h>
#include <boardkeep/IPartManager.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <boardkeep/ISelectTestPtRules.h>
#include <boardkeep/ISurface.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <fixturedesk/SelectTestPt.h>
#include <testbench/ISignFootPad.h>
#include <testforge/OffsetTestPt.h>

#include <algorithm>
#include <map>
#include <vector>

#include "res/FixturedeskResource.h"
#include "select/ProbeGrid.h"
#include "select/RectGrid.h"

namespace {

// Gives each candidate pad a test position and an ordered list of probe types, and drops
// candidates whose list stays empty. InitializeProbes walks the nets; for each candidate KeepProbe
// first tries to carry over a probe marked in the pad's item data, otherwise FindPadProbes
// measures pad and hole and FindProbes filters the probe database with the result. The columns
// found are noted in m_typesGiven, from which ProbeReachOf derives a collision distance. Marks
// have to be written before the candidates are walked, and SMD offsets come last, when the
// remaining nets are known.
bool IsSquareAngle(float fAngle) {
  return static_cast<long long>(fAngle) % 90 == 0;
}

// Win32 rectangle rule: right and bottom edges are outside.
bool InGrownRect(const POINT& pt, const RECT& rc, long long d) {
  // The long long d widens the sums, so a rectangle near the limits of LONG does not overflow.
  // With left 0, right 100 and d 10, x from -10 to 109 is inside and 110 is outside.
  return pt.x >= rc.left - d && pt.x < rc.right + d && pt.y >= rc.top - d && pt.y < rc.bottom + d;
}

}  // namespace

void CFunction_SelectTestPt::InitializeProbes(CPtrArray& working, CPtrArray& setAside, BOOL bSelectSecondTime) {
  if (const CQvRef<ISignFootPad> marker(CreateISignFootPad()); marker) {
    marker->Create(m_pGraphicData, m_pCreateObj);
    marker->ResetSigns(0);
    marker->SignFootPads(0, nullptr, 1, m_pRules->m_nBomAssemble ? 2 : 1, 0, 100, FALSE, FALSE);
  }
  // The marks go above bit 15 of the item data, and the lower 16 bits stay as they are for the
  // code FindPadProbes reads. They must be in place before the loop below, where KeepProbe looks
  // for them.
  if (bSelectSecondTime) {
    for (IPhysicLayer* pSide : {m_pTopLayer, m_pBotLayer})
      if (auto* pIct = dynamic_cast<IIctPhysicLayer*>(pSide); pIct != nullptr && pIct->GetProbeList() != nullptr)
        MarkProbedPads(pIct->GetProbeList());
  }
  m_pProgress->SetPos(0);
  // One step per nStep + 1 nets: 1000 nets give nStep 10 and a step at each 11th net, while fewer
  // than 100 nets give nStep 0 and a step at every net.
  const INT_PTR nStep = working.GetSize() / 100;
  INT_PTR nCounter = 0;
  // Nets left without candidates go to setAside in the order they are met; the others keep
  // their order, compacted once at the end rather than removed one by one.
  std::vector<bool> kept(static_cast<size_t>(working.GetSize()), true);
  for (INT_PTR i = working.GetSize() - 1; i >= 0; --i) {
    auto* pNet = static_cast<TP_NET*>(working[i]);
    // This may delete candidates and shrink the list, so the backup flag and the empty test below
    // have to be worked out after it.
    FindCandidateProbes(pNet->aCands);
    pNet->bNoBackup = 1;
    for (INT_PTR k = 0; k < pNet->aCands.GetSize(); ++k)
      if (static_cast<const TP_CAND*>(pNet->aCands[k])->bBackup) pNet->bNoBackup = 0;
    if (pNet->aCands.IsEmpty()) {
      kept[static_cast<size_t>(i)] = false;
      MarkNetTestPoints(pNet);
      setAside.Add(pNet);
    }
    if (++nCounter > nStep) {
      nCounter = 0;
      m_pProgress->StepIt();
    }
  }
  // nKept never runs ahead of i, so no pointer is overwritten before it has been read.
  INT_PTR nKept = 0;
  for (INT_PTR i = 0; i < working.GetSize(); ++i)
    if (kept[static_cast<size_t>(i)]) working[nKept++] = working[i];
  working.SetSize(nKept);
  if (m_bApplySmdOffset) ApplySmdOffsets(working);
  // From here on ProbeReachOf answers from the noted types. Setting this before the loop has
  // finished would let it answer from a partial record.
  m_typesGiven.bKnown = true;
}

// Notes the whole list and not just the probe in use, so the reach still holds when a candidate is
// later switched to another entry of its aProbes.
void CFunction_SelectTestPt::NoteProbeTypes(const TP_CAND* pCand) {
  // Size and spacing are also taken from the candidate itself, so they count even if its column
  // cannot be looked up again in ProbeReachOf.
  m_typesGiven.nSize = std::max(m_typesGiven.nSize, pCand->nProbeSize);
  m_typesGiven.nSpacing = std::max(m_typesGiven.nSpacing, pCand->nProbeSpacing);
  std::vector<BYTE>& columns = m_typesGiven.columns[pCand->bSmd ? 0 : 1];
  for (INT_PTR k = 0; k < pCand->aProbes.GetSize(); ++k) {
    const int nColumn = pCand->aProbes[k];
    if (nColumn < 0) continue;  // no database type has it
    if (static_cast<size_t>(nColumn) >= columns.size()) columns.resize(static_cast<size_t>(nColumn) + 1, 0);
    columns[static_cast<size_t>(nColumn)] = 1;
  }
}

// Largest size plus largest spacing, which may come from different types: sizes 100 and 80 with
// spacings 20 and 50 give 100 + 50 = 150. Until InitializeProbes has completed, the grid class
// works the value out from the nets instead.
long long CFunction_SelectTestPt::ProbeReachOf(const CPtrArray& nets) const {
  if (!m_typesGiven.bKnown) return CProbeGrid::ReachOf(nets, m_pProbeDB);
  long long nSize = m_typesGiven.nSize;
  long long nSpacing = m_typesGiven.nSpacing;
  PROBE_TYPE_ENTRY entry;
  for (int nRow = 0; nRow < 2 && m_pProbeDB != nullptr; ++nRow) {
    const std::vector<BYTE>& columns = m_typesGiven.columns[nRow];
    for (size_t c = 0; c < columns.size(); ++c) {
      if (!columns[c] || !m_pProbeDB->GetProbeType(nRow, static_cast<int>(c), &entry)) continue;
      nSize = std::max<long long>(nSize, entry.nSize);
      nSpacing = std::max<long long>(nSpacing, entry.nProbeSpacing);
    }
  }
  return nSize + nSpacing;
}

// Columns above 254 cannot be carried in the eight bits of the mark and are not kept.
void CFunction_SelectTestPt::MarkProbedPads(IProbeList* pList) {
  for (int i = 0; i < pList->GetProbeCount(); ++i) {
    IProbe* pProbe = pList->GetProbe(i);
    if (pProbe == nullptr) continue;
    const int nRow = pProbe->GetType();
    const int nColumn = pProbe->GetTypeIndex();
    IFeature* pPad = pProbe->GetAttached();
    if (nRow < 0 || nRow > 1 || nColumn < 0 || nColumn > 254 || pPad == nullptr) continue;
    // Row and column are stored plus one, so that a zero byte means no mark. Row 1, column 4
    // becomes 0x02050000; KeepProbe undoes this.
    pPad->SetItemData(pPad->GetItemData() | (nRow + 1) << 24 | (nColumn + 1) << 16);
  }
}

void CFunction_SelectTestPt::FindCandidateProbes(CPtrArray& cands) {
  // Backwards, because RemoveAt shifts the entries behind i, and those have been handled already.
  for (INT_PTR i = cands.GetSize() - 1; i >= 0; --i) {
    auto* pCand = static_cast<TP_CAND*>(cands[i]);
    // Stays -1 unless FindProbes found types that suit the pad but were all turned down by their
    // surroundings; that case gets reason 7 with the blocking code, the other gets reason 4.
    int nBlocking = -1;
    pCand->bProbeKept = 0;
    if (!KeepProbe(pCand)) FindPadProbes(pCand, &nBlocking);
    if (!pCand->aProbes.IsEmpty()) {
      // Entry 0 has the lowest nail type number, because FindProbes sorts the list by it. The
      // probe has to be set first, as NoteProbeTypes reads its size and spacing.
      SetCandidateProbe(pCand, 0);
      NoteProbeTypes(pCand);
      continue;
    }
    if (nBlocking != -1)
      pCand->pPad->SetUntestReason(7, nBlocking);
    else
      pCand->pPad->SetUntestReason(4, 0);
    if (pCand->bForced)
      m_pOutput->OutputText(FixturedeskString(IDS_CANNOT_ASSIGN_PROBE), pCand->bTop ? m_pTopLayer : m_pBotLayer,
                            pCand->pPad);
    // The list owns its candidates: the entry is taken out and the record freed here, after the
    // message above has used it. No other pointer to it may be held across this call.
    cands.RemoveAt(i);
    delete pCand;
  }
}

// Succeeds when the pad has a test point and a mark whose type the database still knows. The list
// then holds that one column, and the pad, hole and clearance checks of FindProbes are skipped.
bool CFunction_SelectTestPt::KeepProbe(TP_CAND* pCand) {
  POINT pt{};
  if (!pCand->pPad->GetTestPoint(&pt)) return false;
  // Written even if the mark turns out to be missing: FindPadProbes keeps this position for a pad
  // with a test point instead of taking the centre.
  pCand->ptTest = pt;
  // Unsigned, so that the shift by 24 brings in no sign bits. An unmarked pad decodes to row -1
  // and column -1 and is refused below.
  const auto nData = static_cast<unsigned>(pCand->pPad->GetItemData());
  const int nRow = static_cast<int>(nData >> 24) - 1;
  const int nColumn = static_cast<int>((nData >> 16) & 0xff) - 1;
  PROBE_TYPE_ENTRY entry;
  if (nRow < 0 || nRow > 1 || nColumn < 0 || m_pProbeDB == nullptr || !m_pProbeDB->GetProbeType(nRow, nColumn, &entry))
    return false;
  pCand->bSmd = static_cast<BYTE>(nRow == 0);
  pCand->aProbes.RemoveAll();
  pCand->aProbes.Add(nColumn);
  pCand->bProbeKept = 1;
  return true;
}

void CFunction_SelectTestPt::FindPadProbes(TP_CAND* pCand, int* pBlocking) {
  IPad* pPad = pCand->pPad;
  const int nCode = pPad->GetItemData() & 0xffff;
  // The pad's own part is passed on so that the clearance test can leave it out. With code 0 there
  // is no own part, and the pad must clear all parts on its side.
  IPart* pPart = nCode != 0 ? PartAt(pCand->nPart) : nullptr;
  const int nPadSize = PadSize(pPad, pCand->bTop);
  const bool bTestPoint = pPad->GetTestPoint(nullptr) != FALSE;
  POINT centre{};
  int cx = 0, cy = 0;
  pCand->aProbes.RemoveAll();
  if (pPad->GetHole(&centre, &cx, &cy)) {
    pCand->bSmd = 0;
    if (!bTestPoint) pCand->ptTest = centre;
    // The use must match the type's nUsage in FindProbes: 1 for code 0, 3 for code 2 under the BOM
    // rule, otherwise 0. A hole is judged by its narrower side.
    const int nUse = nCode == 0 ? 1 : (nCode == 2 && m_pRules->m_nBomAssemble ? 3 : 0);
    FindProbes(nPadSize, std::min(cx, cy), TRUE, nUse, pCand->ptTest, pCand->bTop, pPart, pCand->nNailTypes,
               pCand->aProbes, pBlocking);
    return;
  }
  pCand->bSmd = 1;
  if (!bTestPoint) pPad->GetCenter(&pCand->ptTest);
  FindProbes(nPadSize, 0, FALSE, nCode == 0 ? 1 : 0, pCand->ptTest, pCand->bTop, pPart, pCand->nNailTypes,
             pCand->aProbes, pBlocking);
}

// Returns the smaller side, in order of preference from the mask opening, the extent of the
// rotated shape, or the plain D-code size. The mask rectangle is used just for angles that are
// multiples of 90 degrees. Without a D-code table the size is 0 unless the mask branch supplies
// one.
int CFunction_SelectTestPt::PadSize(IPad* pPad, BOOL bTop) {
  IPhysicLayer* pLayer = bTop ? m_pTopLayer : m_pBotLayer;
  IDCodeManager* pTable = pLayer != nullptr ? pLayer->GetDCodeManager() : nullptr;
  LONG nWidth = 0, nHeight = 0;
  float fAngle = 0.0f;
  if (pTable != nullptr) pTable->GetDCodeInfo(pPad->GetDCode(), &nWidth, &nHeight, nullptr, nullptr, nullptr, &fAngle);
  RECT rc{};
  if (m_pRules->m_nSolderMask && pPad->IsMask() && IsSquareAngle(fAngle) && pPad->GetAccessRect(&rc)) {
    nWidth = rc.right - rc.left;
    nHeight = rc.bottom - rc.top;
  } else if (!IsSquareAngle(fAngle) && pTable != nullptr &&
             pTable->GetRotatedExtent(pPad->GetDCode(), -IMath::Long(fAngle), &rc)) {
    nWidth = rc.right - rc.left;
    nHeight = rc.bottom - rc.top;
  }
  return std::min(nWidth, nHeight);
}

void CFunction_SelectTestPt::FindProbes(int nPadSize, int nHoleSize, BOOL bDrilled, int nUse, const POINT& pos,
                                        BOOL bTop, IPart* pPart, int nNailTypes, CArray<int, int>& probes,
                                        int* pBlocking) {
  // Row 0 of the database holds the surface types and row 1 the drilled ones, the same numbering
  // as in the marks and in ProbeSpec.
  const int nRow = bDrilled ? 1 : 0;
  *pBlocking = -1;
  bool bAnyFit = false;
  bool bClearedParts = false;
  int nLastPartCode = 1;
  std::vector<int> keys;
  probes.RemoveAll();
  const int nColumns = m_pProbeDB != nullptr ? m_pProbeDB->GetProbeCount(nRow) : 0;
  // Columns run downwards because lower_bound inserts before equal keys: if columns 2 and 5 share
  // a type number, 5 goes in first and 2 lands ahead of it, so equal types end in ascending column
  // order.
  for (int c = nColumns - 1; c >= 0; --c) {
    PROBE_TYPE_ENTRY entry;
    if (!m_pProbeDB->GetProbeType(nRow, c, &entry) || !entry.bInUse) continue;
    // A type with usage 2 serves any use.
    if (entry.nUsage != nUse && entry.nUsage != 2) continue;
    // The upper limit is exclusive, so 10 to 20 accepts 10 through 19, and adjoining ranges do not
    // overlap. Two zeros mean no limit.
    if ((entry.nMinPad != 0 || entry.nMaxPad != 0) && (nPadSize < entry.nMinPad || nPadSize >= entry.nMaxPad)) continue;
    // Surface pads pass hole size 0, which skips this test.
    if (nHoleSize != 0 && (entry.nMinHole != 0 || entry.nMaxHole != 0) &&
        (nHoleSize < entry.nMinHole || nHoleSize >= entry.nMaxHole))
      continue;
    if (!IsNailTypeAllowed(nNailTypes, entry.nTypeNo)) continue;
    // Set after the tests on the pad itself and before those on its surroundings; this is what
    // separates "no such probe" from "blocked" in the result.
    bAnyFit = true;
    int nLow = 1;
    if (!IsClearOfParts(pos, bTop, pPart, entry.nComponentSpacingLow, entry.nComponentSpacingHigh, &nLow)) {
      nLastPartCode = nLow;
      continue;
    }
    bClearedParts = true;
    if (!IsClearOfBoardEdge(pos, entry.nBoardSpacing)) continue;
    // keys mirrors probes position by position, holding the type numbers the columns are sorted
    // by; both need the insertion at the same place.
    const auto at = std::lower_bound(keys.begin(), keys.end(), entry.nTypeNo);
    probes.InsertAt(at - keys.begin(), c);
    keys.insert(at, entry.nTypeNo);
  }
  // Codes for a blocked pad: 1 when some type cleared the parts but not the board edge, 2 when the
  // last type tried was stopped at the low-part spacing, 3 when at the tall one.
  if (!probes.IsEmpty() || !bAnyFit) return;
  *pBlocking = bClearedParts ? 1 : (nLastPartCode == 1 ? 2 : 3);
}

bool CFunction_SelectTestPt::IsNailTypeAllowed(int nMask, int nNailType) const {
  if (nNailType >= 0 && nNailType < m_abNoNailType.GetSize() && m_abNoNailType[nNailType]) return false;
  // Bit n - 1 stands for nail type n, so mask 5 permits types 1 and 3. A mask of 0 permits all,
  // and types outside 1 to 8 have no bit and are not restricted by it.
  return nMask == 0 || nNailType < 1 || nNailType > 8 || (nMask & (1 << (nNailType - 1))) != 0;
}

bool CFunction_SelectTestPt::HitsPart(int i, const POINT& pos, int nSpacing) {
  ISurface* pOutline = m_partOutlines[i].Get();
  if (pOutline == nullptr || !m_pDraw) return InGrownRect(pos, m_arcParts[i], nSpacing);
  POINT pt = pos;
  // Half of the line width falls on each side of the outline, so a spacing of 50 needs width 100.
  // The outline is shared between queries and must go back to width 0 afterwards.
  pOutline->SetLineWidth(2 * nSpacing);
  const bool bHit = m_pDraw->PtInSurface(&pt, pOutline) != -1;
  pOutline->SetLineWidth(0);
  return bHit;
}

BOOL CFunction_SelectTestPt::IsClearOfParts(const POINT& pos, BOOL bTop, IPart* pOwn, int nLowSpacing, int nTallSpacing,
                                            int* pLowBlocked) {
  *pLowBlocked = 1;
  if (!m_pRules->m_nNailAccess || m_apParts.IsEmpty()) return TRUE;
  std::vector<int> all;
  const std::vector<int>* pNear = nullptr;
  // The index covers parts up to m_nPartReach away. A larger spacing could be violated by a part
  // the query does not return, so then the full list is walked.
  if (m_pPartIndex != nullptr && std::max(nLowSpacing, nTallSpacing) <= m_nPartReach) {
    pNear = &m_pPartIndex->Query(pos);
  } else {
    for (int i = 0; i < m_apParts.GetSize(); ++i) all.push_back(i);
    pNear = &all;
  }
  for (const int i : *pNear) {
    const int nSide = m_abPartSide[i];
    // Side 2 counts for both sides, 1 for top and 0 for bottom.
    if ((nSide != 2 && nSide != (bTop ? 1 : 0)) || m_apParts[i] == pOwn) continue;
    const int d = m_abPartTall[i] ? nTallSpacing : nLowSpacing;
    if (!HitsPart(i, pos, d)) continue;
    *pLowBlocked = d == nLowSpacing ? 1 : 0;
    return FALSE;
  }
  return TRUE;
}

BOOL CFunction_SelectTestPt::IsClearOfBoardEdge(const POINT& pos, int nSpacing) const {
  if (!m_pBoardOutline) return TRUE;
  const int n = m_pBoardOutline->GetPointCount();
  const POINT* pPoints = m_pBoardOutline->GetPoints();
  // Segment i runs from the previous point to point i, so i = 0 closes the outline: with 4 points
  // it starts at point 3. The grown box is a cheap first test before the distance. A distance
  // equal to the spacing is accepted.
  auto blocks = [&](int i) {
    const POINT& a = pPoints[(i + n - 1) % n];
    const POINT& b = pPoints[i];
    const RECT rc = {std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    return InGrownRect(pos, rc, nSpacing) && IMath::PointLine(&pos, &a, &b) < nSpacing;
  };
  if (m_pEdgeIndex != nullptr && nSpacing <= m_nEdgeReach) {
    for (const int i : m_pEdgeIndex->Query(pos))
      if (blocks(i)) return FALSE;
    return TRUE;
  }
  for (int i = 0; i < n; ++i)
    if (blocks(i)) return FALSE;
  return TRUE;
}

// i indexes aProbes, not the database. It is stored even when out of range or unknown to the
// database, and size, spacing and nail type then keep their former values. bSmd must be set
// already, since it selects the row.
void CFunction_SelectTestPt::SetCandidateProbe(TP_CAND* pCand, int i) {
  pCand->nProbe = i;
  if (i < 0 || i >= pCand->aProbes.GetSize()) return;
  const PROBE_SPEC* pSpec = ProbeSpec(pCand->bSmd ? 0 : 1, pCand->aProbes[i]);
  if (pSpec == nullptr) return;
  pCand->nProbeSize = pSpec->nSize;
  pCand->nProbeSpacing = pSpec->nSpacing;
  pCand->nNailType = pSpec->nTypeNo;
}

// The pointer is short-lived: without caching it refers to the one shared m_lookedUp, and with
// caching a later call may resize the vector. Callers copy the values at once.
const CFunction_SelectTestPt::PROBE_SPEC* CFunction_SelectTestPt::ProbeSpec(int nRow, int nColumn) {
  PROBE_SPEC* pSpec = &m_lookedUp;
  if (m_bKeepProbeSpecs && nRow >= 0 && nRow <= 1 && nColumn >= 0) {
    std::vector<PROBE_SPEC>& specs = m_probeSpecs[nRow];
    if (static_cast<size_t>(nColumn) >= specs.size()) specs.resize(static_cast<size_t>(nColumn) + 1);
    pSpec = &specs[static_cast<size_t>(nColumn)];
    // Failed lookups are remembered too, so an unknown column is asked for once.
    if (pSpec->bLooked) return pSpec->bFound ? pSpec : nullptr;
  }
  PROBE_TYPE_ENTRY entry;
  const bool bFound = m_pProbeDB != nullptr && m_pProbeDB->GetProbeType(nRow, nColumn, &entry);
  *pSpec = PROBE_SPEC{entry.nSize, entry.nProbeSpacing, entry.nTypeNo, static_cast<BYTE>(bFound), 1};
  return bFound ? pSpec : nullptr;
}

void CFunction_SelectTestPt::KeepProbeSpecs(bool bKeep) {
  m_bKeepProbeSpecs = bKeep;
  // Cleared when switching either way, so a new caching period starts without entries from an
  // earlier one. Database changes made during a period are not seen for columns already looked up.
  for (std::vector<PROBE_SPEC>& specs : m_probeSpecs) specs.clear();
}

// A pad that FindPin does not find among its part's pins keeps its test position.
void CFunction_SelectTestPt::ApplySmdOffsets(CPtrArray& working) {
  // Grouped by part so that the offsets, which are computed for all pins of a part together, are
  // worked out once per part. Kept probes stay where they were.
  std::map<int, std::vector<TP_CAND*>> byPart;
  for (INT_PTR n = 0; n < working.GetSize(); ++n) {
    const CPtrArray& cands = static_cast<TP_NET*>(working[n])->aCands;
    for (INT_PTR i = 0; i < cands.GetSize(); ++i) {
      auto* pCand = static_cast<TP_CAND*>(cands[i]);
      if (!pCand->bProbeKept && pCand->bSmd && pCand->nPart != -1) byPart[pCand->nPart].push_back(pCand);
    }
  }
  for (auto& [nPart, cands] : byPart) {
    IPart* pPart = PartAt(nPart);
    if (pPart == nullptr || pPart->GetPinCount() <= 0) continue;
    CArray<POINT, POINT&> points;
    points.SetSize(pPart->GetPinCount());
    SmdOffset_Part(pPart, m_pRules->m_anSmdOffsets, m_pRules->m_anSmdOffsetThresholds, m_pCreateObj, &points);
    for (TP_CAND* pCand : cands) {
      const int nPin = pPart->FindPin(pCand->pPad);
      if (nPin >= 0 && nPin < points.GetSize()) pCand->ptTest = points[nPin];
    }
  }
}
