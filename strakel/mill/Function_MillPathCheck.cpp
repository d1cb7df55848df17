// The command "MillPathCheck".
#include <IFunctionModuleInfo.h>
#include <IOutputWnd.h>
#include <IUnitInfo.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMillLayer.h>
#include <boardkeep/IMillPoly.h>
#include <common/Saturate.h>
#include <corekit/IMath.h>
#include <strakel/Function_MillPathCheck.h>

#include "boardcheck/BoardCheckDlgs.h"
#include "res/StrakelResource.h"

namespace {

// Looks on the current mill layer for polygons whose stored path does not run through as many
// vertices as their outline has. OnCommand accepts a mill layer only and passes it to DoCheck,
// which compares GetPathVertexCount with the point count of each live polygon. Mismatches are
// counted and listed at their centres, followed by a closing line with the result. Nothing on the
// layer is changed.
bool SamePoint(const POINT& a, const POINT& b) {
  return a.x == b.x && a.y == b.y;
}

}  // namespace

void CFunction_MillPathCheck::OnCommand(IFunctionModuleInfo* pInfo) {
  CResourceScope scope(StrakelResources());
  IGraphicData* pData = pInfo->GetGraphicData();
  ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
  // The index -1 stands for a missing list and fails the range test below, so pList is not used
  // when null.
  const int nCurrent = pList != nullptr ? pList->GetCurrentLayerIndex() : -1;
  ILayer* pLayer = nCurrent >= 0 && nCurrent < pList->GetLayerCount() ? pList->GetLayer(nCurrent) : nullptr;
  if (pLayer == nullptr || pLayer->GetLayerKind() != LAYER_KIND_MILL) {
    AfxMessageBox(StrakelString(IDS_SELECT_WORKING_LAYER));
    return;
  }
  DoCheck(pInfo, static_cast<IMillLayer*>(pLayer));
}

// Counts the vertices of the path's first run, which ends at a return to the start point, at a
// pen-up mark or at the path's end. The path A B C D A gives 4, A B pen-up C gives 2, and an empty
// path gives 0.
int CFunction_MillPathCheck::GetPathVertexCount(IMillPoly* pPoly) {
  const int n = pPoly->GetPathPointCount();
  const POINT* pPath = pPoly->GetPath();
  if (n <= 0 || pPath == nullptr) return 0;
  const POINT penUp{IMath::PEN_UP, IMath::PEN_UP};
  int k = 1;
  while (k < n && !SamePoint(pPath[k], pPath[0]) && !SamePoint(pPath[k], penUp)) ++k;
  return k;
}

void CFunction_MillPathCheck::DoCheck(IFunctionModuleInfo* pInfo, IMillLayer* pLayer) {
  CResourceScope scope(StrakelResources());
  IOutputWnd* pOutput = pInfo->GetOutputWnd();
  IUnitInfo* pUnit = pInfo->GetUnitInfo();
  if (pOutput != nullptr) {
    pOutput->ResetContent();
    pOutput->OutputText(StrakelString(IDS_CHECKING), nullptr, nullptr);
  }
  int nCount = 0;
  for (int i = 0; i < pLayer->GetFeatureCount(); ++i) {
    IMillFeature* pFeature = pLayer->GetFeature(i);
    if (pFeature == nullptr || pFeature->IsDeleted() || pFeature->GetTypeCode() != OBJ_MILLPOLY) continue;
    auto* pPoly = static_cast<IMillPoly*>(pFeature);
    if (GetPathVertexCount(pPoly) == pPoly->GetPointCount()) continue;
    ++nCount;
    // Without an output window the mismatch is still counted, but there is nowhere to list it.
    if (pOutput == nullptr) continue;
    RECT rc;
    pPoly->GetRect(&rc, pLayer);
    const POINT centre{Midpoint(rc.left, rc.right), Midpoint(rc.top, rc.bottom)};
    pOutput->OutputText(XYText(pUnit, centre), pLayer, pPoly);
  }
  if (pOutput == nullptr) return;
  CString sEnd = StrakelString(IDS_CHECK_OK);
  if (nCount > 0) sEnd.Format(StrakelString(IDS_CHECK_TOTAL), nCount);
  pOutput->OutputText(sEnd, nullptr, nullptr);
}
