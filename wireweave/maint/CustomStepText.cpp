// The command "CustomStepText": every live nail of the chosen number and allowed group on both
// sides gets the custom tip, the old tips kept in one undo step.
#include <IFunctionModuleInfo.h>
#include <IUndo.h>
#include <IUndoWnd.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <common/QvRef.h>
#include <common/QvUnknown.h>
#include <wireweave/MapMaintenance.h>

#include <new>
#include <utility>
#include <vector>

#include "lines/MapToolSupport.h"
#include "maint/CustomTipDlg.h"
#include "number/SideMaps.h"
#include "res/MapNumberResource.h"
#include "res/WireweaveResource.h"

namespace {

// The custom tips the command replaced; applying swaps them with the present ones.
class CUndoCustomTips : public IQvUnknownImpl<IUndo> {
public:
  // Must run before the tip is changed, as it reads the present text. The reference kept beside
  // the text holds the nail for as long as the record lives.
  void Save(IMapPt* pPt) {
    CString sOld;
    pPt->FormatTipText(&sOld, -1);
    m_tips.emplace_back(CQvRef<IMapPt>::Share(pPt), sOld);
  }
  bool IsEmpty() const { return m_tips.empty(); }
  void Undo(IFunctionModuleInfo* pInfo) override { Swap(pInfo); }
  void Redo(IFunctionModuleInfo* pInfo) override { Swap(pInfo); }
  void GetDescription(CString& sText) override {
    sText.Format("%s--%d", MapNumberString(IDS_MAINT_UNDO_CUSTOM_TIP).GetString(), static_cast<int>(m_tips.size()));
  }

private:
  // One routine serves undo and redo because each pass stores what it replaces. After A was
  // replaced by B the record holds A; undo sets A and keeps B, redo sets B and keeps A.
  void Swap(IFunctionModuleInfo* pInfo) {
    RECT rcDirty = {0, 0, 0, 0};
    for (auto& [pt, sTip] : m_tips) {
      CString sNow;
      pt->FormatTipText(&sNow, -1);
      pt->SetCustomTip(sTip);
      sTip = sNow;
      maptool::Unite(rcDirty, maptool::TipOf(pt.Get()));
    }
    maptool::MarkChanged(pInfo, &rcDirty);
  }

  std::vector<std::pair<CQvRef<IMapPt>, CString>> m_tips;
};

// Test, EC and switch numbers share the test-point tick. A kind not listed here, such as a nail
// without a number kind, is refused.
bool GroupAllowed(const CFunction_CustomStepText& c, int nGroup) {
  switch (nGroup) {
    case MAP_NUMBER_TEST:
    case MAP_NUMBER_EC:
    case MAP_NUMBER_SWITCH: return c.m_bTestPoints != FALSE;
    case MAP_NUMBER_PRESS_BAR: return c.m_bPressBars != FALSE;
    case MAP_NUMBER_TRANSITION: return c.m_bTransition != FALSE;
    default: return false;
  }
}

// Saving comes first, or undo would give back the new tip. The rectangle is read after the change,
// so it covers the tip as it now stands.
void SetTip(IMapPt* pPt, const CString& sTip, CUndoCustomTips& undo, RECT& rcDirty, int& nCount) {
  undo.Save(pPt);
  pPt->SetCustomTip(sTip);
  maptool::Unite(rcDirty, maptool::TipOf(pPt));
  ++nCount;
}

int ApplyToSide(const CFunction_CustomStepText& c, IMapManager* pMap, CUndoCustomTips& undo, RECT& rcDirty) {
  int nCount = 0;
  // A side without a map fails the loop condition at once and counts 0, so the caller need not
  // test for null.
  for (int i = 0; pMap != nullptr && i < pMap->GetMapPtCount(); ++i) {
    IMapPt* pPt = pMap->GetMapPt(i);
    if (!pPt->IsDeleted() && pPt->GetNumber() == c.m_nNumber && GroupAllowed(c, pPt->GetNumberKind()))
      SetTip(pPt, c.m_sTip, undo, rcDirty, nCount);
  }
  // The nails of the second list are not asked for their number kind: they go with the test-point
  // tick alone.
  for (int i = 0; pMap != nullptr && c.m_bTestPoints && i < pMap->GetMapPt2Count(); ++i) {
    IMapPt* pPt = pMap->GetMapPt2(i);
    if (!pPt->IsDeleted() && pPt->GetNumber() == c.m_nNumber) SetTip(pPt, c.m_sTip, undo, rcDirty, nCount);
  }
  return nCount;
}

}  // namespace

void CFunction_CustomStepText::OnCommand(IFunctionModuleInfo* pInfo) {
  auto* pData = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  if (pData == nullptr) return;
  // Opened before the dialog is built and lasting to the end of the method, so the result message
  // is also loaded within it.
  CResourceScope scope(WireweaveResources());
  CCustomTipDlg dlg;
  // The command's own members supply the starting values and take the entries back only on OK, so
  // a cancelled dialog changes nothing and a later run on the same object starts from the last
  // accepted entries.
  dlg.m_nNumber = m_nNumber;
  dlg.m_sTip = m_sTip;
  dlg.m_bTestPoints = m_bTestPoints;
  dlg.m_bPressBars = m_bPressBars;
  dlg.m_bTransition = m_bTransition;
  if (dlg.DoModal() != IDOK) return;
  m_nNumber = dlg.m_nNumber;
  m_sTip = dlg.m_sTip;
  m_bTestPoints = dlg.m_bTestPoints;
  m_bPressBars = dlg.m_bPressBars;
  m_bTransition = dlg.m_bTransition;
  CQvRef<CUndoCustomTips> undo(new CUndoCustomTips);
  RECT rcDirty = {0, 0, 0, 0};
  ILayerList* pList = pData->GetLayerList();
  // Both sides write to the same record and the same rectangle, which makes the command one undo
  // step with one repaint.
  const int nTop = ApplyToSide(*this, FirstSideMap(pList, true), *undo.Get(), rcDirty);
  const int nBottom = ApplyToSide(*this, FirstSideMap(pList, false), *undo.Get(), rcDirty);
  if (!undo->IsEmpty()) {
    if (IUndoWnd* pUndoWnd = pInfo->GetUndoWnd()) pUndoWnd->Add(undo.Detach());
    maptool::MarkChanged(pInfo, &rcDirty);
  }
  CString sText;
  // The message appears even when no nail matched. Three nails on top and two on the bottom are
  // reported as 5, 3 and 2.
  sText.Format(MapNumberString(IDS_MAINT_MODIFIED_TIP), nTop + nBottom, nTop, nBottom);
  AfxMessageBox(sText, MB_OK | MB_ICONINFORMATION);
}

// A failed allocation gives null instead of an exception, so the caller has to be ready for it.
IFunctionModule* CreateFunction_CustomStepText() {
  return new (std::nothrow) CFunction_CustomStepText;
}
