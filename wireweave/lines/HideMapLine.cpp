// "E_HideMapLine" and the region line-type toggles.
#include <wireweave/MapViewTools.h>

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapLine.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <ui/CmdTarget.h>
#include <ui/WinDefs.h>

#include <new>

#include "lines/MapToolSupport.h"
#include "lines/ShowHideDlg.h"
#include "map/MapLayerEditor.h"
#include "res/MapToolResource.h"
#include "res/WireweaveResource.h"

namespace {

// Switches the display flags of map lines, leaders and tips, and sets the region line type. A
// click flips the flag of the one item it hits, while the space key opens a dialog whose setting
// ApplyToSides passes to ApplyRange for the first top and the first bottom layer. That setting is
// kept in m_setting after OK and fills the dialog the next time. The region line type command
// stores its own value in the shared ICT_PARA, and its menu check is read back from there.
bool InRange(int n, const SHOW_HIDE_SETTING& setting) {
  // Both bounds belong to the range, and a range whose first number exceeds its last matches
  // nothing.
  return n >= setting.nFirst && n <= setting.nLast;
}

// Both ends must resolve to a number inside the range. With a range of 10 to 20, a line between 12
// and 25 is left as it is, and so is one where either number is not found.
bool LineInRange(IMapLine* pLine, const SHOW_HIDE_SETTING& setting) {
  for (BOOL bFirst : {TRUE, FALSE}) {
    bool bFound = false;
    const int n = maptool::OwnerNumberBeyond(pLine->GetEnd(bFirst), pLine, bFound);
    if (!bFound || !InRange(n, setting)) return false;
  }
  return true;
}

bool HasCustomTip(IMapPt* pPt) {
  CString sText;
  pPt->FormatTipText(&sText, -1);
  return !sText.IsEmpty();
}

IMapManager* FirstMapOfType(ILayerList* pList, int nType) {
  const int nIndex = pList->FindLayerByType(nType);
  if (nIndex < 0) return nullptr;
  // The layer found by type need not be a physical one, and the cast gives null when it is not.
  auto* pLayer = dynamic_cast<IIctPhysicLayer*>(pList->GetLayer(nIndex));
  return pLayer != nullptr ? pLayer->GetMapManager() : nullptr;
}

// The leader segments of the point, and its tip when asked.
RECT LeaderBox(IMapPt* pPt, bool bTip) {
  RECT rc = bTip ? maptool::TipOf(pPt) : RECT{0, 0, 0, 0};
  for (int i = 0; i < pPt->GetVertexCount(); ++i) {
    POINT v = {0, 0};
    maptool::Unite(rc, maptool::BoxAbout(*pPt->GetVertex(&v, i), 1));
  }
  return rc;
}

}  // namespace

int CFunctionE_HideMapLine::GetCommandStr(CString& sText) {
  sText = WireweaveString(IDS_WIREWEAVE_HIDE_LINE) + ":" + WireweaveString(IDS_WIREWEAVE_HIDE_LINE_KEYS);
  return 1;
}

// A line under the cursor wins, and the tip or leader is looked for only when no line is hit.
void CFunctionE_HideMapLine::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC*, CPoint pt, bool) {
  CMapLayerEditor editor;
  IMapManager* pMap = editor.GetWorkMapManager(pInfo);
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (pMap == nullptr || pWnd == nullptr || pWnd->GetDraw() == nullptr) return;
  if (IMapLine* pLine = editor.HitMapLine(pMap, pWnd->GetZoom(), pt, pWnd->GetDraw())) {
    // Any non-zero flag becomes 0 and zero becomes 1, where non-zero means shown.
    pLine->SetFlag(pLine->GetFlag() ? 0 : 1);
    RECT rc = {0, 0, 0, 0};
    pLine->GetRect(&rc);
    maptool::MarkChanged(pInfo, &rc);
    return;
  }
  int nSegment = -1;
  BOOL bOnTip = FALSE;
  IMapPt* pPt = editor.HitTipOrLeader(pMap, pWnd->GetZoom(), pt, nSegment, bOnTip);
  if (pPt == nullptr) return;
  if (bOnTip)
    pPt->SetFlag54(pPt->GetFlag54() ? 0 : 1);
  else
    pPt->SetFlag53(pPt->GetFlag53() ? 0 : 1);
  // The tip's box is added only when the tip was switched. A leader change repaints just the area
  // round its vertices.
  const RECT rc = LeaderBox(pPt, bOnTip != FALSE);
  maptool::MarkChanged(pInfo, &rc);
}

// Returns how many flags really changed, which the caller uses to decide whether the document
// counts as modified.
int CFunctionE_HideMapLine::ApplyRange(IMapManager* pMap, const SHOW_HIDE_SETTING& setting) {
  const BYTE bShown = setting.bHide ? 0 : 1;
  int nChanged = 0;
  if (setting.bLines) {
    for (int i = 0; i < pMap->GetMapLineCount(); ++i) {
      IMapLine* pLine = pMap->GetMapLine(i);
      // Comparing both sides against zero treats all non-zero flags alike. A line already in the
      // wanted state is skipped and not counted.
      if (pLine->IsDeleted() || (pLine->GetFlag() != 0) == (bShown != 0) || !LineInRange(pLine, setting)) continue;
      pLine->SetFlag(bShown);
      ++nChanged;
    }
  }
  if (!setting.bLeaders && !setting.bTips) return nChanged;
  for (int i = 0; i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    const RECT rcTip = maptool::TipOf(pPt);
    if (pPt->IsDeleted() || ::IsRectEmpty(&rcTip) || !InRange(pPt->GetNumber(), setting) || HasCustomTip(pPt)) continue;
    // The old value is read before the write so that the count below takes in real changes only.
    const int bWas = setting.bTips ? pPt->GetFlag54() : pPt->GetFlag53();
    if (setting.bTips)
      pPt->SetFlag54(bShown);
    else
      pPt->SetFlag53(bShown);
    if ((bWas != 0) != (bShown != 0)) ++nChanged;
  }
  return nChanged;
}

int CFunctionE_HideMapLine::ApplyToSides(IFunctionModuleInfo* pInfo, const SHOW_HIDE_SETTING& setting) {
  IGraphicData* pData = pInfo->GetGraphicData();
  ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
  if (pList == nullptr) return 0;
  int nChanged = 0;
  for (int nType : {LAYER_TYPE_TOP, LAYER_TYPE_BOTTOM})
    if (IMapManager* pMap = FirstMapOfType(pList, nType)) nChanged += ApplyRange(pMap, setting);
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (pWnd == nullptr) return nChanged;
  pWnd->Invalidate(nullptr, TRUE);
  // Applying a setting that changes nothing repaints the window but does not mark the document as
  // modified.
  if (nChanged > 0) pWnd->SetModifiedFlag(TRUE);
  return nChanged;
}

// Returns 0 for other keys to show they were not used. Space is reported as used even if the
// dialog is cancelled.
int CFunctionE_HideMapLine::OnChar(IFunctionModuleInfo* pInfo, CDC*, UINT nChar) {
  if (nChar != VK_SPACE) return 0;
  // Has to exist before the dialog is built from its resources. Being declared first, it is also
  // destroyed after the dialog.
  CResourceScope scope(WireweaveResources());
  CShowHideDlg dlg(m_setting);
  if (dlg.DoModal() != IDOK) return 1;
  m_setting = dlg.m_setting;
  ApplyToSides(pInfo, m_setting);
  return 1;
}

void CFunctionD_OptionRegionLineType::OnCommand(IFunctionModuleInfo* pInfo) {
  auto* pData = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pData == nullptr) return;
  ICT_PARA* pPara = pData->GetIctPara();
  // The comparison must come before the assignment, or it would never see a difference.
  const bool bChanged = pPara->nRegionLineType != m_nType;
  pPara->nRegionLineType = m_nType;
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  if (pWnd == nullptr) return;
  pWnd->Invalidate(nullptr, TRUE);
  if (bChanged) pWnd->SetModifiedFlag(TRUE);
}

// Modules created with different types behave like radio items, since the check shows only where
// the stored type equals the module's own. Without ICT data the item is unchecked.
void CFunctionD_OptionRegionLineType::OnUpdateCommand(IFunctionModuleInfo* pInfo, CCmdUI* pCmdUI) {
  auto* pData = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  pCmdUI->SetCheck(pData != nullptr && pData->GetIctPara()->nRegionLineType == m_nType ? 1 : 0);
}

IFunctionModule* CreateFunctionE_HideMapLine() {
  return new (std::nothrow) CFunctionE_HideMapLine;
}

IFunctionModule* CreateFunctionD_OptionRegionLineType(UINT nType) {
  return new (std::nothrow) CFunctionD_OptionRegionLineType(nType);
}
