// The map-point information report: every nail of the work layer's wiring map, by number, with
// its position, region-grid cell, pad size and label.
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <IUnitInfo.h>
#include <apertory/IDCodeManager.h>
#include <base/Prompt.h>
#include <base/ResourceScope.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IGraphicFeature.h>
#include <boardkeep/IIctGraphicData.h>
#include <boardkeep/IIctPhysicLayer.h>
#include <boardkeep/ILayerList.h>
#include <boardkeep/IMapManager.h>
#include <boardkeep/IMapPt.h>
#include <testforge/BoardReports.h>
#include <testforge/OutputIctStep.h>

#include <algorithm>
#include <new>

#include "report/ReportFiles.h"
#include "res/BoardReportResource.h"
#include "res/TestforgeResource.h"
#include "textreport/ReportCommon.h"

namespace {

// Names the unit for the heading. Whatever is neither 0 nor 1 reads "mil", including the 2 that
// WriteMapPtInfo passes when there is no unit information.
const char* UnitName(UINT nUnit) {
  if (nUnit == 0) return "Inch";
  if (nUnit == 1) return "mm";
  return "mil";
}

// The cell of the region grid: a letter for the column, then '1' plus the row.
CString GridName(const ICT_PARA* pPara, const POINT& p) {
  // Without parameters or with a count that isn't positive there is no grid to divide by, and the
  // whole board counts as one cell.
  if (pPara == nullptr || pPara->nRegionCountX <= 0 || pPara->nRegionCountY <= 0) return "A1";
  const RECT& rc = pPara->rcMapRegion;
  // The added 1 keeps the far edge inside the last cell. For left 0, right 1000 and 4 columns the
  // width is 251, so x = 1000 gives column 3; with 250 it would give 4. The subtraction is done in
  // 64 bits because the difference of two LONG values can overflow.
  const long long nCellWidth = (static_cast<long long>(rc.right) - rc.left) / pPara->nRegionCountX + 1;
  const long long nCellHeight = (static_cast<long long>(rc.bottom) - rc.top) / pPara->nRegionCountY + 1;
  // A reversed rectangle can bring the width to 0, for instance a difference of -4 over 4 columns
  // plus 1, hence the test before dividing.
  long long nColumn = nCellWidth != 0 ? (static_cast<long long>(p.x) - rc.left) / nCellWidth : 0;
  long long nRow = nCellHeight != 0 ? (static_cast<long long>(p.y) - rc.top) / nCellHeight : 0;
  // A point outside the region is assigned to the border cell on its side, which keeps both
  // indices within the grid for the mirroring below.
  nColumn = std::clamp<long long>(nColumn, 0, pPara->nRegionCountX - 1);
  nRow = std::clamp<long long>(nRow, 0, pPara->nRegionCountY - 1);
  // Rows and columns are mirrored when their direction flag is 0. With 3 rows, row 0 becomes 2 and
  // so prints as '3'; together with column 1 the name is "B3".
  if (pPara->bBottomToTop == 0) nRow = pPara->nRegionCountY - 1 - nRow;
  if (pPara->bLeftToRight == 0) nColumn = pPara->nRegionCountX - 1 - nColumn;
  CString s;
  s.Format("%c%c", static_cast<char>('A' + nColumn), static_cast<char>('1' + nRow));
  return s;
}

// The larger of the aperture's width and height, in board units. A point whose owner is no graphic
// feature, or whose D-code can't be looked up, gets 0 and keeps its row.
LONG PadSize(IMapPt* pPoint, IDCodeManager* pApertures) {
  auto* pOwner = dynamic_cast<IGraphicFeature*>(pPoint->GetOwner());
  LONG nWidth = 0;
  LONG nHeight = 0;
  if (pOwner == nullptr || pApertures == nullptr ||
      !pApertures->GetDCodeInfo(pOwner->GetDCode(), &nWidth, &nHeight, nullptr, nullptr, nullptr, nullptr))
    return 0;
  return std::max(nWidth, nHeight);
}

bool IsMapLayer(ILayer* pLayer) {
  const int nType = pLayer->GetLayerType();
  if (nType == LAYER_TYPE_TOP || nType == LAYER_TYPE_BOTTOM) return true;
  return nType == LAYER_TYPE_DOCUMENT && pLayer->GetLayerKind() == LAYER_KIND_GRAPHIC;
}

}  // namespace

// Relies on pMap not being null, which OnCommand checks before it asks for a path. The layer,
// window and unit pointers may be null and only cost their own fields.
BOOL CFunction_OutputMapPtInfo::WriteMapPtInfo(const CString& sPath, IMapManager* pMap, IPhysicLayer* pLayer,
                                               IFunctionModuleInfo* pInfo) {
  // The manager keeps two lists of points. Both are merged into one array before sorting, so that
  // the numbers run through the report as a single sequence.
  CMapPtArray points;
  for (int i = 0; i < pMap->GetMapPtCount(); ++i)
    if (IMapPt* pPoint = pMap->GetMapPt(i); pPoint != nullptr && !pPoint->IsDeleted()) points.Add(pPoint);
  for (int i = 0; i < pMap->GetMapPt2Count(); ++i)
    if (IMapPt* pPoint = pMap->GetMapPt2(i); pPoint != nullptr && !pPoint->IsDeleted()) points.Add(pPoint);
  COutputIctStep::SortMapPtsByNumber(points);

  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  IUnitInfo* pUnit = pInfo->GetUnitInfo();
  auto* pData = dynamic_cast<IIctGraphicData*>(pInfo->GetGraphicData());
  const ICT_PARA* pPara = pData != nullptr ? pData->GetIctPara() : nullptr;
  IDCodeManager* pApertures = pLayer != nullptr ? pLayer->GetDCodeManager() : nullptr;
  // Formats a board length in the current unit; without unit information the x, y and size columns
  // stay blank.
  auto length = [&](long nValue) {
    return pUnit != nullptr ? pUnit->ValueToString(nValue, kCurrentUnit, kCurrentUnit, FALSE, FALSE) : CString();
  };
  COutputText file;
  CString sHead;
  // The column widths 5, 8, 8, 6 and 8 are repeated in the row format further down. Change both
  // together or the headings drift away from their columns.
  sHead.Format("%s   %s\nUnit: %s\n\n%5s %8s %8s %6s %8s %s\n\n",
               LineText(pWnd != nullptr ? pWnd->GetTitle() : CString()).GetString(),
               LineText(pWnd != nullptr ? pWnd->GetProductName() : CString()).GetString(),
               UnitName(pUnit != nullptr ? pUnit->GetUnit() : 2), "Nail", "x", "y", "Grid", "PadSize", "Custom");
  file.TextLines(sHead);
  for (INT_PTR i = 0; i < points.GetSize(); ++i) {
    IMapPt* pPoint = points[i];
    POINT p = {0, 0};
    pPoint->GetPosition(&p);
    CString sLabel;
    pPoint->FormatTipText(&sLabel, 0);
    file.FormatLine("%5d %8s %8s %6s %8s %s", pPoint->GetNumber(), length(p.x).GetString(), length(p.y).GetString(),
                    GridName(pPara, p).GetString(), length(PadSize(pPoint, pApertures)).GetString(),
                    LineText(sLabel).GetString());
  }
  return SaveReport(sPath, file);
}

void CFunction_OutputMapPtInfo::OnCommand(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo->GetGraphicData();
  ILayerList* pList = pData != nullptr ? pData->GetLayerList() : nullptr;
  if (pList == nullptr) return;
  const int nIndex = pList->GetCurrentLayerIndex();
  ILayer* pLayer = nIndex >= 0 ? pList->GetLayer(nIndex) : nullptr;
  // A missing current layer is the one case that tells the user something; a missing layer list,
  // an unsuitable layer and an empty map all end the command quietly.
  if (pLayer == nullptr) {
    CResourceScope scope(TestforgeResources());
    AfxMessageBox(TestforgeString(IDS_BOARD_SELECT_WORK_LAYER), MB_OK | MB_ICONINFORMATION);
    return;
  }
  // The type check alone isn't enough: the layer must also be an IIctPhysicLayer, since the map
  // manager is reached through that interface.
  auto* pMapLayer = IsMapLayer(pLayer) ? dynamic_cast<IIctPhysicLayer*>(pLayer) : nullptr;
  IMapManager* pMap = pMapLayer != nullptr ? pMapLayer->GetMapManager() : nullptr;
  if (pMap == nullptr || pMap->GetMapPtCount() == 0) return;
  CString sPath;
  // An empty result of the path dialog, such as a cancel, means that nothing is written.
  if (AskTextPath(sPath)) WriteMapPtInfo(sPath, pMap, pMapLayer, pInfo);
}

IFunctionModule* CreateFunction_OutputMapPtInfo() {
  return new (std::nothrow) CFunction_OutputMapPtInfo();
}
