// ITrackfold::ShowSettingDlg: the selection is cleaned, the "Line-pad Convert" dialog asks for
// the pad, and the selection and its copies on the layer are converted.
#include "dialog/PadShapeDlg.h"
#include "fit/FeatureGeometry.h"
#include "fit/PadFit.h"
#include "pattern/PatternConvert.h"
#include "pattern/SelectionCleanup.h"
#include "res/TrackfoldResource.h"
#include "service/TrackfoldImpl.h"

#include <IUnitInfo.h>
#include <apertory/IDCodeManager.h>
#include <base/ResourceScope.h>
#include <boardkeep/IPhysicLayer.h>
#include <corekit/IZoom.h>
#include <ui/Wnd.h>

#include <algorithm>

namespace {

// The remove options of the dialog, kept for the life of the process.
int g_bRemoveDiscontinuous = 1;
int g_bRemoveInner = 1;

// Opens the dialog 10 pixels right of the selection on the board view, or left of it.
void RequestBesideSelection(CPadShapeDlg* pDlg, const CPtrArray& selection, IDCodeManager* pDCodes, IZoom* pZoom,
                            CWnd* pView) {
  if (pZoom == nullptr || pView == nullptr || selection.GetSize() == 0) return;
  RECT rc;
  UnionFeatureRect(selection, pDCodes, &rc);
  pZoom->LPtoDP(&rc);
  CRect rcPixels(std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
                 std::max(rc.top, rc.bottom));
  pView->ClientToScreen(&rcPixels);
  pDlg->RequestPosition(rcPixels.right + 10, rcPixels.top, rcPixels.left - 10);
}

}  // namespace

int CTrackfoldImpl::ShowSettingDlg(ICreateGraphicObj* pFactory, IPhysicLayer* pLayer, CPtrArray* pSelected,
                                   IUnitInfo* pUnitInfo, IUndo** ppUndo, int nTolerance, IZoom* pZoom, CWnd* pView) {
  if (pFactory == nullptr || pLayer == nullptr || pSelected == nullptr || pUnitInfo == nullptr) return 0;
  CResourceScope scope(TrackfoldResources());
  IDCodeManager* pDCodes = pLayer->GetDCodeManager();
  if (g_bRemoveDiscontinuous && pSelected->GetSize() > 1) {
    RemoveDiscontinuous(pFactory, pSelected, pDCodes, pZoom, pView);
  }
  CPadShapeDlg dlg(pFactory);
  dlg.m_bRemoveDiscontinuous = g_bRemoveDiscontinuous;
  dlg.m_bRemoveInner = g_bRemoveInner;
  dlg.Bind(pUnitInfo, pSelected, pDCodes);
  RequestBesideSelection(&dlg, *pSelected, pDCodes, pZoom, pView);
  const INT_PTR nResult = dlg.DoModal();
  g_bRemoveDiscontinuous = dlg.m_bRemoveDiscontinuous;
  g_bRemoveInner = dlg.m_bRemoveInner;
  if (nResult != IDOK) return 0;
  const UINT nUnit = pUnitInfo->GetUnit();
  const LONG nWidth = pUnitInfo->ValueFromUnit(dlg.m_dWidth, nUnit);
  const LONG nHeight = pUnitInfo->ValueFromUnit(dlg.m_dHeight, nUnit);
  const int nShape = dlg.m_bMacro ? DCODE_MACRO : dlg.m_nShape;
  const int nDCode = MakeChosenDCode(pDCodes, nWidth, nHeight, nShape, dlg.m_nAngle, *pSelected, dlg.m_ptCentre);
  if (nDCode == -1) return 0;
  return ConvertSelectionPattern(pFactory, pLayer, pSelected, dlg.m_ptCentre, nDCode, ppUndo, nTolerance,
                                 dlg.m_bRemoveInner);
}
