// The drawing tools' shared steps.
#include "AddToolSupport.h"

#include <IDCodeManagerWnd.h>
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndoWnd.h>
#include <IUnitInfo.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IDrlFeature.h>
#include <boardkeep/IDrlLayer.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IPhysicLayer.h>
#include <strakel/UndoAddOrDeleteFeature.h>

#include "dialog/AddLineDlg.h"

#include <cmath>
#include <utility>

namespace addtool {

// Gives the drawing tools their common steps, from finding the target layer to filing the result
// as an undo step. Absence travels as a value: no current layer is null, KindOf turns that into
// -1, and PaneSelection answers -1 without a pane. Commit is the one way into the undo window, and
// CommitOne wraps a single feature for it. Lengths pass between the display unit and board units
// by the same unit scale in both directions.
ILayer* CurrentLayer(IFunctionModuleInfo* pInfo) {
  ILayerList* pList = pInfo->GetGraphicData()->GetLayerList();
  const int nIndex = pList->GetCurrentLayerIndex();
  return nIndex < 0 ? nullptr : pList->GetLayer(nIndex);
}

int KindOf(ILayer* pLayer) {
  return pLayer == nullptr ? -1 : pLayer->GetLayerKind();
}

int PaneSelection(IFunctionModuleInfo* pInfo) {
  IDCodeManagerWnd* pPane = pInfo->GetDCodeManagerWnd();
  return pPane == nullptr ? -1 : pPane->GetSelNo();
}

RECT FeatureRect(IFeature* pFeature, ILayer* pLayer) {
  RECT rect = {0, 0, 0, 0};
  // The casts below are made only when layer kind and feature class agree; a mismatch, or no
  // layer, falls through to the feature's own extent.
  switch (KindOf(pLayer)) {
    case LAYER_KIND_GRAPHIC:
      if (pFeature->GetFeatureClass() == FEATURE_GRAPHIC) {
        static_cast<IGraphicFeature*>(pFeature)->GetRectByDCode(&rect,
                                                                static_cast<IPhysicLayer*>(pLayer)->GetDCodeManager());
        return rect;
      }
      break;
    case LAYER_KIND_DRILL:
      if (pFeature->GetFeatureClass() == FEATURE_DRILL) {
        static_cast<IDrlFeature*>(pFeature)->GetRectByLayer(&rect, static_cast<IDrlLayer*>(pLayer));
        return rect;
      }
      break;
    default: break;
  }
  pFeature->GetRect(&rect, nullptr);
  return rect;
}

void InvalidateFeature(IFunctionModuleInfo* pInfo, IFeature* pFeature, ILayer* pLayer) {
  RECT rect = FeatureRect(pFeature, pLayer);
  pInfo->GetGraphicWnd()->Invalidate(&rect, TRUE);
}

bool Commit(IFunctionModuleInfo* pInfo, CQvRef<CUndoAddOrDeleteFeature> pRecord) {
  // pRecord still owns the record at this point and lets it go on return.
  if (pRecord->GetFeatureCount() == 0 || pInfo->GetUndoWnd() == nullptr) return false;
  // Detach gives up the reference without releasing it, so the undo window takes it over.
  pInfo->GetUndoWnd()->Add(pRecord.Detach());
  pInfo->GetGraphicWnd()->SetModifiedFlag(TRUE);
  return true;
}

void CommitOne(IFunctionModuleInfo* pInfo, IFeature* pFeature) {
  CQvRef<CUndoAddOrDeleteFeature> pRecord(new CUndoAddOrDeleteFeature(true));
  pRecord->PushFeature(pFeature);
  Commit(pInfo, std::move(pRecord));
}

bool BoardLength(IUnitInfo* pUnitInfo, double fValue, LONG& nBoard) {
  // The range is tested on the floating-point product, before it becomes a LONG: at a scale of
  // 1000, 3000000 would be 3000000000 and is refused, with nBoard left untouched.
  if (!FitsLong(fValue * pUnitInfo->GetUnitScale(kCurrentUnit))) return false;
  nBoard = pUnitInfo->ValueFromUnit(fValue, kCurrentUnit);
  return true;
}

double DisplayLength(IUnitInfo* pUnitInfo, LONG nBoard) {
  return nBoard / pUnitInfo->GetUnitScale(kCurrentUnit);
}

// The old style is read in the initialiser list, before the body overwrites it with 1. The
// destructor puts it back on early returns too, so the drawing engine must outlive this object.
COutlineStyle::COutlineStyle(IDraw* pDraw) : m_pDraw(pDraw), m_nPrevious(pDraw->GetLineWidthStyle()) {
  m_pDraw->SetLineWidthStyle(1);
}

COutlineStyle::~COutlineStyle() {
  m_pDraw->SetLineWidthStyle(m_nPrevious);
}

}  // namespace addtool

namespace addtool {

bool EditColorLine(IFunctionModuleInfo* pInfo, COLORREF& crColor, LONG& nWidth) {
  IUnitInfo* pUnitInfo = pInfo->GetUnitInfo();
  CAddLineDlg dlg(pInfo->GetGraphicWnd()->GetWnd());
  dlg.m_crLineColor = crColor;
  dlg.m_pUnitInfo = pUnitInfo;
  dlg.m_dLineWidth = DisplayLength(pUnitInfo, nWidth);
  // The width lands in nTyped first, so a cancelled dialog or a width out of range changes neither
  // the caller's colour nor its width.
  LONG nTyped = 0;
  if (dlg.DoModal() != IDOK || !BoardLength(pUnitInfo, dlg.m_dLineWidth, nTyped)) return false;
  crColor = dlg.m_crLineColor;
  nWidth = nTyped;
  return true;
}

}  // namespace addtool
