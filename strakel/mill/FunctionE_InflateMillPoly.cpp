// The inflate mill-polygon tool.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUndoWnd.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <common/QvRef.h>
#include <corekit/IMath.h>
#include <strakel/FunctionE_AddMillPolyRect.h>
#include <strakel/FunctionE_InflateMillPoly.h>
#include <strakel/UndoModifyFeature.h>

#include "draw/AddToolSupport.h"
#include "mill/InflateRegionDlg.h"
#include "res/MillResource.h"
#include "res/StrakelResource.h"

namespace {

// UnionRect ignores an empty rectangle, so a dirty area that starts as all zeros takes on the
// first feature's rectangle without stretching to the origin.
void Widen(CRect& dirty, IFeature* pFeature) {
  RECT rect;
  pFeature->GetRect(&rect, nullptr);
  dirty.UnionRect(&dirty, &rect);
}

// Turns the polygon into the band between its old outline and the new one.
void MakeRing(IMillPoly* pPoly, const CArray<POINT, POINT>& grown, LONG nDistance) {
  // The old outline is copied out first, because SetOutlinePoints below replaces the points it is
  // read from.
  CArray<POINT, POINT> old;
  for (int i = 0; i < pPoly->GetPointCount(); ++i) old.Add(pPoly->GetPoints()[i]);
  while (pPoly->GetVoidCount() > 0) pPoly->RemoveVoid(pPoly->GetVoidCount() - 1);
  // Both paths belong to the former shape. They are cleared and not rebuilt here, so a ring has no
  // path until one is created.
  pPoly->SetPath(nullptr, 0);
  pPoly->SetAccuratePath(nullptr, 0);
  // When growing, the new outline lies outside: at a distance of 50 the grown points become the
  // outline and the old ones the void.
  if (nDistance > 0) {
    pPoly->SetOutlinePoints(grown.GetData(), static_cast<int>(grown.GetSize()));
    pPoly->AddVoid(old.GetData(), static_cast<int>(old.GetSize()));
    return;
  }
  // When shrinking, the old outline stays in place and the new one becomes the void, so -50 gives
  // a band inside the former edge.
  pPoly->AddVoid(grown.GetData(), static_cast<int>(grown.GetSize()));
}

}  // namespace

int CFunctionE_InflateMillPoly::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_INFLATE_REGION);
  return 1;
}

// Accepts at least three points with no pen-up marker among them. A point counts as a marker only
// when both coordinates equal PEN_UP.
BOOL CFunctionE_InflateMillPoly::IsPointsValid(const CArray<POINT, POINT>& points) {
  if (points.GetSize() < 3) return FALSE;
  for (INT_PTR i = 0; i < points.GetSize(); ++i)
    if (points[i].x == IMath::PEN_UP && points[i].y == IMath::PEN_UP) return FALSE;
  return TRUE;
}

int CFunctionE_InflateMillPoly::DoFunction(IFunctionModuleInfo* pInfo, CDC*, CPoint) {
  CPtrArray features;
  CRect extent;
  IMillLayer* pLayer = GetMillWorkLayer(pInfo);
  if (!GetSelectedFeatures(pInfo, features, extent) || pLayer == nullptr) return 0;
  IUnitInfo* pUnitInfo = pInfo->GetUnitInfo();
  CInflateRegionDlg dlg(pInfo->GetGraphicWnd()->GetWnd());
  dlg.m_pUnitInfo = pUnitInfo;
  dlg.m_fInflateSize = addtool::DisplayLength(pUnitInfo, m_nDistance);
  LONG nDistance = 0;
  // Cancel stops the test before the conversion runs. In both cases the remembered distance and
  // the polygons stay unchanged.
  if (dlg.DoModal() != IDOK || !addtool::BoardLength(pUnitInfo, dlg.m_fInflateSize, nDistance)) return 1;
  // Remembered so that the next run of the dialog offers the same distance.
  m_nDistance = nDistance;
  CQvRef<CUndoModifyFeature> pRecord(new CUndoModifyFeature(StrakelString(IDS_INFLATE_REGION)));
  CRect dirty(0, 0, 0, 0);
  for (INT_PTR i = 0; i < features.GetSize(); ++i) {
    auto* pFeature = static_cast<IFeature*>(features[i]);
    if (pFeature->GetTypeCode() != OBJ_MILLPOLY) continue;
    auto* pPoly = static_cast<IMillPoly*>(pFeature);
    CArray<POINT, POINT> grown;
    IMath::InflatePoly(pPoly->GetPoints(), pPoly->GetPointCount(), nDistance, grown);
    // A polygon whose result is not a usable outline is passed over before it is recorded or
    // changed, and the others are still processed.
    if (!IsPointsValid(grown)) continue;
    // Measured before and after the change, since a shrinking polygon must also be repainted where
    // it used to be, and a growing one where it now reaches.
    Widen(dirty, pPoly);
    // Must come before either branch alters the polygon, or undo would restore the new shape.
    pRecord->PushFeature(pPoly);
    if (dlg.m_bRing) {
      MakeRing(pPoly, grown, nDistance);
    } else {
      // The old paths were made for the old outline.
      pPoly->SetOutlinePoints(grown.GetData(), static_cast<int>(grown.GetSize()));
      CFunctionE_AddMillPolyRect::RebuildPaths(pPoly, pLayer);
    }
    Widen(dirty, pPoly);
  }
  if (!dirty.IsRectEmpty()) pInfo->GetGraphicWnd()->Invalidate(&dirty, TRUE);
  // When no polygon was changed, there is no undo step and the document is not marked as modified.
  if (pRecord->GetFeatureCount() == 0 || pInfo->GetUndoWnd() == nullptr) return 1;
  pInfo->GetGraphicWnd()->SetModifiedFlag(TRUE);
  pInfo->GetUndoWnd()->Add(pRecord.Detach());
  return 1;
}
