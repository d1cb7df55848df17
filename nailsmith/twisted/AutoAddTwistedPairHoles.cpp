// The twisted-pair holes command: its settings, the run over both sides and the nail lists.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IOutputWnd.h>
#include <IUndoWnd.h>
#include <base/Prompt.h>
#include <base/Registry.h>
#include <base/SaveFile.h>
#include <base/Time.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <boardkeep/IPad.h>
#include <boardkeep/IProbe.h>
#include <boardkeep/IProbeDB.h>
#include <boardkeep/IProbeList.h>
#include <corekit/IReg.h>
#include <corekit/OptionValues.h>
#include <nailsmith/AutoAddTwistedPairHoles.h>
#include <strakel/UndoAddOrDeleteFeature.h>

#include <algorithm>
#include <map>
#include <new>

#include "keepout/CellCanvas.h"
#include "keepout/KeepOutPainter.h"
#include "pressbar/PlacementRun.h"
#include "res/NailsmithResource.h"
#include "twisted/TwistedPairDlg.h"
#include "twisted/TwistedPairLists.h"

namespace {

// Places twisted-pair holes near the probes of a board, top side first, then the bottom if there
// is one. The probes on pads of a side are sorted by nail number and filtered by the add mode, and
// a wanted one gets a hole if the side's keep-out raster has a free cell within reach. Outcomes
// gather as rows over both sides and go into the nail lists at the end, while the holes form a
// single undo step. The settings are loaded with the module, and stored when the dialog is
// confirmed and again on destruction.
struct CANDIDATE {
  IProbe* pProbe;
  IPad* pPad;
  int nNail;
};

// Nail numbers by the pad the map point stands on, both point lists of both sides.
std::map<IFeature*, int> NailNumbers(const PLACEMENT_BOARD& board) {
  // A pad with several map points keeps the number read last: the second point list overrides the
  // first, and the bottom side overrides the top.
  std::map<IFeature*, int> numbers;
  for (IIctPhysicLayer* pLayer : {board.pTop, board.pBottom}) {
    IMapManager* pMap = pLayer != nullptr ? pLayer->GetMapManager() : nullptr;
    if (pMap == nullptr) continue;
    for (int i = 0; i < pMap->GetMapPtCount(); ++i)
      numbers[pMap->GetMapPt(i)->GetOwner()] = pMap->GetMapPt(i)->GetNumber();
    for (int i = 0; i < pMap->GetMapPt2Count(); ++i) {
      numbers[pMap->GetMapPt2(i)->GetOwner()] = pMap->GetMapPt2(i)->GetNumber();
    }
  }
  return numbers;
}

class CTwistedPairRun {
public:
  CTwistedPairRun(CFunction_AutoAddTwistedPairHoles& module, IFunctionModuleInfo* pInfo)
      : m_module(module), m_pInfo(pInfo) {}

  void Run();

private:
  void DoSide(IIctPhysicLayer* pLayer, bool bTop);
  std::vector<CANDIDATE> Candidates(IIctPhysicLayer* pLayer) const;
  bool Wanted(const CANDIDATE& candidate, size_t k) const;
  void WriteLists();
  void WriteList(const CString& sPath, const std::vector<const std::vector<NAIL_ROW>*>& parts);

  CFunction_AutoAddTwistedPairHoles& m_module;
  IFunctionModuleInfo* m_pInfo;
  PLACEMENT_BOARD m_board;
  // Shared by both sides and painted for each in turn; a nonzero cell is free, zero is taken.
  CQvRef<IDib> m_raster;
  std::map<IFeature*, int> m_nails;
  CQvRef<CUndoAddOrDeleteFeature> m_undo;
  // The rows name the probe to be served, not the hole made for it.
  std::vector<NAIL_ROW> m_added;
  std::vector<NAIL_ROW> m_notAdded;
  std::vector<NAIL_ROW> m_notSelected;
};

void CTwistedPairRun::Run() {
  if (IOutputWnd* pOut = m_pInfo->GetOutputWnd()) pOut->ResetContent();
  OutputLine(m_pInfo, "---" + NailsmithString(IDS_NAILSMITH_TWISTED_PAIR) + "---");
  OutputLine(m_pInfo, NailsmithString(IDS_NAILSMITH_INITIALIZE));
  // Leaving here or for want of a raster comes before WriteLists, so list files from an earlier
  // run stay as they are.
  if (!PreparePlacementBoard(m_pInfo, m_board)) return;
  m_raster = NewPlacementRaster(m_board.size);
  if (!m_raster) return;
  m_nails = NailNumbers(m_board);
  m_undo = CQvRef<CUndoAddOrDeleteFeature>(new CUndoAddOrDeleteFeature(NailsmithString(IDS_NAILSMITH_TWISTED_PAIR)));
  DoSide(m_board.pTop, true);
  if (m_board.pBottom != nullptr) DoSide(m_board.pBottom, false);
  // Must come before the return below: a run that adds no hole still writes its lists.
  WriteLists();
  if (m_undo->GetFeatureCount() == 0) return;
  // Detach gives up the run's reference to the record; without an undo window, m_undo keeps it and
  // lets go of it when the run ends.
  if (IUndoWnd* pUndo = m_pInfo->GetUndoWnd()) pUndo->Add(m_undo.Detach());
  if (IGraphicWnd* pWnd = m_pInfo->GetGraphicWnd()) {
    pWnd->Invalidate(nullptr, TRUE);
    pWnd->SetModifiedFlag(TRUE);
  }
}

std::vector<CANDIDATE> CTwistedPairRun::Candidates(IIctPhysicLayer* pLayer) const {
  std::vector<CANDIDATE> candidates;
  IProbeList* pList = pLayer->GetProbeList();
  for (int i = 0; pList != nullptr && i < pList->GetProbeCount(); ++i) {
    IProbe* pProbe = pList->GetProbe(i);
    // A deleted probe, or one attached to something other than a pad, yields null here and is
    // passed over below.
    auto* pPad = pProbe != nullptr && !pProbe->IsDeleted() ? dynamic_cast<IPad*>(pProbe->GetAttached()) : nullptr;
    POINT pt;
    if (pPad == nullptr || !pPad->GetTestPoint(&pt) || pPad->GetExtInt() != 0) continue;
    const auto it = m_nails.find(pPad);
    // A pad without a map point gets nail -1, so it sorts ahead of the numbered ones.
    candidates.push_back({pProbe, pPad, it != m_nails.end() ? it->second : -1});
  }
  // Stable, so probes with equal numbers, such as several with -1, keep their list order; the
  // one-per-n mode counts by this order.
  std::stable_sort(candidates.begin(), candidates.end(),
                   [](const CANDIDATE& a, const CANDIDATE& b) { return a.nNail < b.nNail; });
  return candidates;
}

// k is the index among the sorted candidates of one side, so the count starts again on the other
// side. With n = 3 and nails 1 to 9, k = 0, 3 and 6 select nails 1, 4 and 7.
bool CTwistedPairRun::Wanted(const CANDIDATE& candidate, size_t k) const {
  auto flagged = [](const std::vector<BYTE>& flags, int n) {
    // Negative numbers and those past the end of the flags count as not flagged, which also keeps
    // nail -1 out of the by-nails mode.
    return n >= 0 && static_cast<size_t>(n) < flags.size() && flags[static_cast<size_t>(n)] != 0;
  };
  switch (m_module.m_iAddMode) {
    case 0: return true;
    case 1: return flagged(m_module.m_netFlags, candidate.pPad->GetNet());
    case 2: return flagged(m_module.m_nailFlags, candidate.nNail);
    // The test for a positive n comes first, as a remainder by zero is undefined.
    case 3: return m_module.m_nNum > 0 && k % static_cast<size_t>(m_module.m_nNum) == 0;
    default: return false;
  }
}

void CTwistedPairRun::DoSide(IIctPhysicLayer* pLayer, bool bTop) {
  CString sName;
  OutputLine(m_pInfo, "");
  OutputLine(m_pInfo, *pLayer->GetName(&sName) + "..." + NailsmithString(IDS_NAILSMITH_GET_INFORMATION));
  KEEP_OUT_RULES rules;
  rules.pSide = pLayer;
  rules.nType = m_module.m_iTwistedPairProbe;
  rules.bIgnoreTestPoints = TRUE;
  // Has to precede the search, which reads free cells from this raster; the side's own test points
  // are left out of the keep-out by the rule above.
  CKeepOutPainter().Paint(m_raster.Get(), m_board.zoom.Get(), m_board.outline.Get(), m_pInfo, rules);
  PROBE_TYPE_ENTRY type;
  // An unknown type index ends the side without rows or a count line; the lists are still written.
  if (!m_board.pRoot->GetProbeDB()->GetProbeType(PROBE_KIND_ASSIST, m_module.m_iTwistedPairProbe, &type)) return;
  CCellCanvas canvas = CanvasOf(m_raster.Get());
  // The radius, in cells, to be kept clear around a new hole. The sum is taken in 64 bits, so two
  // large int values cannot overflow.
  const int64_t r = LengthToCells(m_board.zoom.Get(), int64_t{type.nSize} + type.nProbeSpacing);
  // The search disc never needs to be wider than the raster.
  const int64_t nDiameter = std::min<int64_t>(2 * std::max<int64_t>(2, m_module.m_nMaxDistance / kPlacementCell),
                                              2 * (int64_t{canvas.Width()} + canvas.Height()));
  int nAdded = 0;
  int nFailed = 0;
  const std::vector<CANDIDATE> candidates = Candidates(pLayer);
  for (size_t k = 0; k < candidates.size(); ++k) {
    const CANDIDATE& c = candidates[k];
    if (!Wanted(c, k)) {
      // Unselected probes still need a row, because the list of all nails includes them.
      m_notSelected.push_back({c.pProbe, bTop, c.nNail});
      continue;
    }
    POINT pos;
    c.pProbe->GetPosition(&pos);
    // LPtoDP converts in place, so it works on a copy; pos stays in board units for the failure
    // line.
    POINT cell = pos;
    m_board.zoom->LPtoDP(&cell);
    POINT found;
    IProbe* pHole = nullptr;
    if (FindRingPixel(canvas, nDiameter, cell, found)) {
      POINT at = found;
      m_board.zoom->DPtoLP(&at);
      pHole = pLayer->GetProbeList()->CreateProbe(PROBE_KIND_ASSIST, m_module.m_iTwistedPairProbe, at);
    }
    // CreateProbe returning null is handled like finding no free cell. A hole also implies that
    // found was set, which FillDisc relies on.
    if (pHole != nullptr) {
      m_undo->PushFeature(pHole);
      // The raster is not repainted between probes, so without this the next probe could be given
      // the same cell or one too close to it.
      canvas.FillDisc(found.x, found.y, r + 1, 0);
      m_added.push_back({c.pProbe, bTop, c.nNail});
      ++nAdded;
      continue;
    }
    m_notAdded.push_back({c.pProbe, bTop, c.nNail});
    ++nFailed;
    CString sNet;
    m_board.pRoot->GetNetName(&sNet, c.pPad->GetNet());
    CString sLine;
    // The casts are needed because a CString object must not go through the variable arguments to
    // %s. A failure reads, for instance, "--Fail to add[X300,Y30000,Net:,Nail:7]" for a net
    // without a name.
    sLine.Format("--%s[X%s,Y%s,Net:%s,Nail:%d]", static_cast<const char*>(NailsmithString(IDS_NAILSMITH_FAIL_TO_ADD)),
                 static_cast<const char*>(UnitText(m_pInfo, pos.x)), static_cast<const char*>(UnitText(m_pInfo, pos.y)),
                 static_cast<const char*>(sNet), c.nNail);
    OutputLine(m_pInfo, sLine, pLayer, c.pProbe);
  }
  CString sCount;
  sCount.Format("%s: %d[%s %d]", static_cast<const char*>(NailsmithString(IDS_NAILSMITH_ADDED_COUNT)), nAdded,
                static_cast<const char*>(NailsmithString(IDS_NAILSMITH_FAIL_TO_ADD)), nFailed);
  OutputLine(m_pInfo, sCount);
}

void CTwistedPairRun::WriteLists() {
  WriteList(m_module.m_sAddedPath, {&m_added});
  WriteList(m_module.m_sNotAddedPath, {&m_notAdded});
  WriteList(m_module.m_sAllPath, {&m_added, &m_notAdded, &m_notSelected});
}

void CTwistedPairRun::WriteList(const CString& sPath, const std::vector<const std::vector<NAIL_ROW>*>& parts) {
  if (sPath.IsEmpty()) return;
  // Within each list the top side's probes come first.
  std::vector<NAIL_ROW> rows;
  // Two passes keep the order of the parts within a side: the full list has the top's added, not
  // added and not selected rows, then the same three for the bottom. Nail numbers therefore ascend
  // only within one such group.
  for (const std::vector<NAIL_ROW>* pPart : parts) {
    for (const NAIL_ROW& row : *pPart) {
      if (row.bTop) rows.push_back(row);
    }
  }
  for (const std::vector<NAIL_ROW>* pPart : parts) {
    for (const NAIL_ROW& row : *pPart) {
      if (!row.bTop) rows.push_back(row);
    }
  }
  IGraphicWnd* pWnd = m_pInfo->GetGraphicWnd();
  const CString sTitle = pWnd != nullptr ? pWnd->GetTitle() : CString();
  // A caller can set m_dateText to fix the date, which makes the written list repeatable byte for
  // byte.
  const CString sDate = m_module.m_dateText ? m_module.m_dateText() : CTime::GetCurrentTime().Format("%d-%B-%Y %H:%M");
  COutputText text;
  WriteNailList(text, sTitle, sDate, rows, m_board.pRoot, m_board.pRoot->GetProbeDB(), *m_board.pRoot->GetIctPara());
  // A failed save is reported for this path only; the lists after it are still tried.
  if (SaveFileReplacing(sPath, text)) return;
  AfxMessageBox(NailsmithString(IDS_NAILSMITH_OPEN_FILE_FAIL) + "--" + sPath, MB_OK | MB_ICONSTOP);
}

}  // namespace

CFunction_AutoAddTwistedPairHoles::CFunction_AutoAddTwistedPairHoles() {
  if (HKEY hKey = IReg::GetRegLoadKey(kTwistedPairKey); hKey != nullptr) {
    LONG nDistance = 0;
    // Read through a local of the registry type, so a missing value leaves the default distance in
    // place.
    if (IReg::RegLoadLong(hKey, "m_nMaxDistance", nDistance)) m_nMaxDistance = nDistance;
    IReg::RegLoadInt(hKey, "m_iTwistedPairProbe", m_iTwistedPairProbe);
    IReg::RegLoadInt(hKey, "m_iAddMode", m_iAddMode);
    IReg::RegLoadInt(hKey, "m_nNum", m_nNum);
    ::RegCloseKey(hKey);
  }
  // Taken after loading, so that later changes are measured against the stored values and not the
  // built-in defaults.
  m_startOptions = Options();
}

CFunction_AutoAddTwistedPairHoles::~CFunction_AutoAddTwistedPairHoles() {
  Options().StoreChanged(m_startOptions);
}

// The value names must match those the constructor reads. The net and nail texts and the list
// paths are not among them, so they last only as long as the module.
COptionValues CFunction_AutoAddTwistedPairHoles::Options() const {
  COptionValues options(kTwistedPairKey);
  options.DWord("m_nMaxDistance", static_cast<DWORD>(m_nMaxDistance));
  options.DWord("m_iTwistedPairProbe", static_cast<DWORD>(m_iTwistedPairProbe));
  options.DWord("m_iAddMode", static_cast<DWORD>(m_iAddMode));
  options.DWord("m_nNum", static_cast<DWORD>(m_nNum));
  return options;
}

void CFunction_AutoAddTwistedPairHoles::OnThreadCommand(IFunctionModuleInfo* pInfo) {
  if (!ShowTwistedPairDlg(*this, pInfo)) return;
  // Stored before the run, so the confirmed settings do not depend on how placing ends.
  Options().StoreConfirmed(m_startOptions);
  Place(pInfo);
}

// Works from the module's current settings without the dialog. Each call has its own run object,
// so rows and undo records of two runs never mix.
void CFunction_AutoAddTwistedPairHoles::Place(IFunctionModuleInfo* pInfo) {
  CTwistedPairRun(*this, pInfo).Run();
}

void CFunction_AutoAddTwistedPairHoles::GetDoingDescription(CString& sDescription) {
  sDescription = NailsmithString(IDS_NAILSMITH_TWISTED_DOING);
}

IFunctionModule* CreateFunction_AutoAddTwistedPairHoles() {
  // Returns null if there is no memory for the module.
  return new (std::nothrow) CFunction_AutoAddTwistedPairHoles();
}
