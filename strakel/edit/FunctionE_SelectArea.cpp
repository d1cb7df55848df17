// The area-selection tool base: selecting by point, rectangle, polygon and net through the
// drawing engine, the summary of the selection and the select-then-act hooks.
#include "res/StrakelResource.h"

#include <IDCodeManagerWnd.h>
#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <base/Prompt.h>
#include <boardkeep/BoardkeepTypes.h>
#include <boardkeep/IFeature.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <strakel/FunctionE_SelectArea.h>

#include <array>

namespace {

// Gives editing tools a shared way to select features and then act on them. OnLButtonDown reads
// the select mode from the window and goes to a rectangle, a polygon, a point or a net; the
// drawing engine does the selecting, and a changed selection ends in EndSelect, which repaints and
// reports. A right click with no polygon started can reach DoFunction, where a derived tool works
// on what GetSelectedFeatures returns. The filter pair, IsWorkLayerOnly and BeginSelect are the
// hooks that steer the selection.
constexpr UINT kSelectRect = 1;
constexpr UINT kSelectPolygon = 2;
constexpr int kTypeCodes = 100;

}  // namespace

// A nonzero nClearOnExit makes OnExitEdit clear the selection when the tool is left; with zero the
// selection outlives the tool.
CFunctionE_SelectArea::CFunctionE_SelectArea(int nClearOnExit) : m_nClearOnExit(nClearOnExit) {}

BOOL CFunctionE_SelectArea::SelectArea_CanSelect(IFeature*, void*) {
  return TRUE;
}

int CFunctionE_SelectArea::IsWorkLayerOnly() {
  return TRUE;
}
IDraw::OBJ_FILTER CFunctionE_SelectArea::GetFunction_CanSelect() {
  return &SelectArea_CanSelect;
}
void* CFunctionE_SelectArea::GetFunction_CanSelect_Param() {
  return nullptr;
}
void CFunctionE_SelectArea::BeginSelect(IFunctionModuleInfo*) {}
int CFunctionE_SelectArea::DoFunction(IFunctionModuleInfo*, CDC*, CPoint) {
  return 0;
}

int CFunctionE_SelectArea::GetCommandStr(CString& sText) {
  sText = StrakelString(IDS_SELECT_AREA);
  return 1;
}

void CFunctionE_SelectArea::OnLButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt, bool bDblClk) {
  const UINT nMode = pInfo->GetGraphicWnd()->GetSelectMode();
  if (nMode == kSelectRect) {
    CFunctionE_ZoomArea::OnLButtonDown(pInfo, pDC, pt, bDblClk);
    return;
  }
  if (nMode == kSelectPolygon) {
    PolySelect(pInfo, pDC, pt);
    return;
  }
  PointSelect(pInfo, pt, nMode, bDblClk);
}

void CFunctionE_SelectArea::PointSelect(IFunctionModuleInfo* pInfo, CPoint pt, UINT nMode, bool bDblClk) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  POINT ptBoard = pt;
  pWnd->GetZoom()->DPtoLP(&ptBoard);
  BeginSelect(pInfo);
  IDraw* pDraw = pWnd->GetDraw();
  RECT dirty = {0, 0, 0, 0};
  const BOOL bChanged = nMode == 0
                            ? pDraw->SelectAtPoint(pInfo->GetGraphicData(), ptBoard, GetFunction_CanSelect(),
                                                   GetFunction_CanSelect_Param(), IsWorkLayerOnly(), bDblClk, &dirty)
                            : pDraw->SelectNetAtPoint(pInfo->GetGraphicData(), ptBoard, GetFunction_CanSelect(),
                                                      GetFunction_CanSelect_Param(), IsWorkLayerOnly(), &dirty);
  if (bChanged) {
    CRect rcDirty(dirty);
    EndSelect(pInfo, rcDirty);
    return;
  }
  // A double click that changed nothing is taken as a request to select by the number chosen in
  // the aperture or tool pane.
  if (nMode == 0 && bDblClk) SelectDCode(pInfo);
}

void CFunctionE_SelectArea::SelectDCode(IFunctionModuleInfo* pInfo) {
  IGraphicData* pData = pInfo->GetGraphicData();
  ILayerList* pList = pData->GetLayerList();
  const int nCurrent = pList->GetCurrentLayerIndex();
  // Needs a current graphic, drill or mill layer and a number chosen in the pane, where -1 means
  // none; otherwise it ends without a question. BeginSelect is not repeated here, since
  // PointSelect has already called it.
  if (nCurrent < 0) return;
  const int nKind = pList->GetLayer(nCurrent)->GetLayerKind();
  if (nKind != LAYER_KIND_GRAPHIC && nKind != LAYER_KIND_DRILL && nKind != LAYER_KIND_MILL) return;
  IDCodeManagerWnd* pPane = pInfo->GetDCodeManagerWnd();
  const int nNumber = pPane != nullptr ? pPane->GetSelNo() : -1;
  if (nNumber == -1) return;
  CString sQuestion;
  sQuestion.Format(StrakelString(nKind == LAYER_KIND_GRAPHIC ? IDS_SELECT_DCODE : IDS_SELECT_TOOL), nNumber);
  if (AfxMessageBox(sQuestion, MB_OKCANCEL) != IDOK) return;
  RECT dirty = {0, 0, 0, 0};
  IDraw* pDraw = pInfo->GetGraphicWnd()->GetDraw();
  if (!pDraw->SelectByDCode(pData, nNumber, GetFunction_CanSelect(), GetFunction_CanSelect_Param(), &dirty)) return;
  CRect rcDirty(dirty);
  EndSelect(pInfo, rcDirty);
}

void CFunctionE_SelectArea::PolySelect(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) {
  POINT ptBoard = pt;
  pInfo->GetGraphicWnd()->GetZoom()->DPtoLP(&ptBoard);
  // The rubber band goes, the corner's edge becomes fixed, and the band follows from the new
  // corner: every segment on the screen is drawn the way OnDraw draws it.
  DrawMove(pInfo, pDC);
  // The band has to be erased before the corner is added: DrawMove runs to the last corner and
  // would otherwise go over other lines than those on the screen.
  m_polygon.Add(ptBoard);
  // With three corners the start is 3 - 2 = 1, which draws the edge from corner 1 to corner 2. The
  // first corner gives -1, which is raised to 0, and with a single point the loop draws nothing.
  DrawPolygonEdges(pInfo, pDC, m_polygon.GetSize() - 2);
  DrawMove(pInfo, pDC);
}

// Under XOR a second pass over the same edges erases them, which OnRButtonDown and OnExitEdit rely
// on. Pen and drawing mode are taken from the DC as it comes; OnDraw sets them up for its own
// call.
void CFunctionE_SelectArea::DrawPolygonEdges(IFunctionModuleInfo* pInfo, CDC* pDC, INT_PTR nFirst) {
  IZoom* pZoom = pInfo->GetGraphicWnd()->GetZoom();
  for (INT_PTR i = nFirst < 0 ? 0 : nFirst; i + 1 < m_polygon.GetSize(); ++i) {
    pDC->MoveTo(ToDevice(pZoom, m_polygon[i]));
    pDC->LineTo(ToDevice(pZoom, m_polygon[i + 1]));
  }
}

void CFunctionE_SelectArea::DrawMove(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CFunctionE_ZoomArea::DrawMove(pInfo, pDC);
  if (m_polygon.GetSize() == 0 || IsUnset(m_ptLogic)) return;
  IZoom* pZoom = pInfo->GetGraphicWnd()->GetZoom();
  const CPoint cursor = ToDevice(pZoom, m_ptLogic);
  pDC->MoveTo(ToDevice(pZoom, m_polygon[0]));
  pDC->LineTo(cursor);
  // With one corner the first and last corner coincide; a second line would run over the first and
  // erase it again under XOR.
  if (m_polygon.GetSize() < 2) return;
  pDC->MoveTo(cursor);
  pDC->LineTo(ToDevice(pZoom, m_polygon[m_polygon.GetSize() - 1]));
}

void CFunctionE_SelectArea::OnDraw(IFunctionModuleInfo* pInfo, CDC* pDC) {
  CFunctionE_ZoomArea::OnDraw(pInfo, pDC);
  if (m_polygon.GetSize() < 2) return;
  CGdiObject* pOldPen = pDC->SelectStockObject(WHITE_PEN);
  const int nOldRop = pDC->SetROP2(R2_XORPEN);
  DrawPolygonEdges(pInfo, pDC, 0);
  pDC->SetROP2(nOldRop);
  pDC->SelectObject(pOldPen);
}

int CFunctionE_SelectArea::OnRButtonDown(IFunctionModuleInfo* pInfo, CDC* pDC, CPoint pt) {
  if (m_polygon.GetSize() == 0) {
    const int nHandled = CFunctionE_ZoomArea::OnRButtonDown(pInfo, pDC, pt);
    // If the base returned 0, the right click means acting on the selection, and the result of
    // DoFunction becomes the result of the click.
    return nHandled != 0 ? nHandled : DoFunction(pInfo, pDC, pt);
  }
  // Only the polygon's own lines go: the snap rectangle and grid of the base painting stay.
  DrawMove(pInfo, pDC);
  DrawPolygonEdges(pInfo, pDC, 0);
  // Fewer than three corners enclose no area and are discarded without selecting, yet the click
  // counts as handled. ResetContent has to follow, because it empties the very list passed here.
  if (m_polygon.GetSize() >= 3) TrackPolyDone(m_polygon, pInfo);
  ResetContent(pInfo);
  return 1;
}

void CFunctionE_SelectArea::OnExitEdit(IFunctionModuleInfo* pInfo, CDC* pDC) {
  DrawPolygonEdges(pInfo, pDC, 0);
  CFunctionE_ZoomArea::OnExitEdit(pInfo, pDC);
  if (m_nClearOnExit != 0) ResetSelect(pInfo);
}

int CFunctionE_SelectArea::HasContent() {
  return m_bTracking || m_polygon.GetSize() > 0;
}

int CFunctionE_SelectArea::ResetContent(IFunctionModuleInfo* pInfo) {
  // One call resets one thing: if the base had something to reset, the polygon is left as it is.
  if (CFunctionE_ZoomArea::ResetContent(pInfo) != 0) return 1;
  if (m_polygon.GetSize() == 0) return 0;
  m_polygon.RemoveAll();
  // The rubber band was erased at the cursor point; it is drawn again from the next move on.
  m_ptLogic = POINT{kUnset, kUnset};
  m_ptCur = m_ptLogic;
  return 1;
}

void CFunctionE_SelectArea::TrackRectDone(CRect& rect, IFunctionModuleInfo* pInfo) {
  BeginSelect(pInfo);
  RECT dirty = {0, 0, 0, 0};
  IDraw* pDraw = pInfo->GetGraphicWnd()->GetDraw();
  // If the engine reports no change, neither the repaint nor a new summary follows, and the old
  // status text stays.
  if (!pDraw->SelectInRect(pInfo->GetGraphicData(), rect, GetFunction_CanSelect(), GetFunction_CanSelect_Param(),
                           IsWorkLayerOnly(), &dirty)) {
    return;
  }
  CRect rcDirty(dirty);
  EndSelect(pInfo, rcDirty);
}

void CFunctionE_SelectArea::TrackPolyDone(CArray<POINT, POINT>& polygon, IFunctionModuleInfo* pInfo) {
  BeginSelect(pInfo);
  RECT dirty = {0, 0, 0, 0};
  IDraw* pDraw = pInfo->GetGraphicWnd()->GetDraw();
  if (!pDraw->SelectInPolygon(pInfo->GetGraphicData(), polygon.GetData(), static_cast<int>(polygon.GetSize()),
                              GetFunction_CanSelect(), GetFunction_CanSelect_Param(), IsWorkLayerOnly(), &dirty)) {
    return;
  }
  CRect rcDirty(dirty);
  EndSelect(pInfo, rcDirty);
}

void CFunctionE_SelectArea::EndSelect(IFunctionModuleInfo* pInfo, CRect& rcDirty) {
  pInfo->GetGraphicWnd()->Invalidate(&rcDirty, TRUE);
  ShowSummary(pInfo);
}

void CFunctionE_SelectArea::ShowSummary(IFunctionModuleInfo* pInfo) {
  IGraphicWnd* pWnd = pInfo->GetGraphicWnd();
  CPtrArray features;
  RECT extent;
  int nLayers = 0;
  // FALSE stands where GetSelectedFeatures passes IsWorkLayerOnly, so the summary is not narrowed
  // to the work layer and can count more than the tool will act on.
  pWnd->GetDraw()->GetSelectedFeatures(pInfo->GetGraphicData(), FALSE, &features, &extent, &nLayers, nullptr);
  if (features.GetSize() == 0) {
    pWnd->SetStatusText(StrakelString(IDS_NO_FEATURE_SELECTED));
    return;
  }
  std::array<int, kTypeCodes> counts{};
  std::array<IFeature*, kTypeCodes> samples{};
  for (INT_PTR i = 0; i < features.GetSize(); ++i) {
    auto* pFeature = static_cast<IFeature*>(features[i]);
    const int nType = pFeature->GetTypeCode();
    // Codes outside 0 to 99 would index beyond the arrays; such a feature is missing from the
    // counts by type but remains part of the total.
    if (nType < 0 || nType >= kTypeCodes) continue;
    ++counts[static_cast<size_t>(nType)];
    samples[static_cast<size_t>(nType)] = pFeature;
  }
  CString sText;
  sText.Format(StrakelString(IDS_SELECTED_FEATURES), static_cast<int>(features.GetSize()));
  // Goes by rising type code: two features of code 3 and one of code 7 add the first name with :2
  // and then the second with :1. A count above zero means a sample was stored, so the pointer used
  // for the name is set.
  for (size_t nType = 0; nType < counts.size(); ++nType) {
    if (counts[nType] == 0) continue;
    CString sName;
    samples[nType]->GetTypeName(&sName);
    CString sCount;
    sCount.Format(":%d ", counts[nType]);
    sText += sName + sCount;
  }
  pWnd->SetStatusText(sText);
}

// Collects what a derived tool acts on, limited by its own IsWorkLayerOnly. rcExtent is
// overwritten even when nothing is selected, starting from an empty rectangle; pLayerCount may be
// null.
int CFunctionE_SelectArea::GetSelectedFeatures(IFunctionModuleInfo* pInfo, CPtrArray& features, CRect& rcExtent,
                                               int* pLayerCount, CPtrArray* pLayers) {
  RECT extent = {0, 0, 0, 0};
  int nLayers = 0;
  const BOOL bAny = pInfo->GetGraphicWnd()->GetDraw()->GetSelectedFeatures(pInfo->GetGraphicData(), IsWorkLayerOnly(),
                                                                           &features, &extent, &nLayers, pLayers);
  rcExtent = extent;
  if (pLayerCount != nullptr) *pLayerCount = nLayers;
  return bAny ? 1 : 0;
}

// Drops the selection on the board and repaints the area it covered; when the engine had nothing
// to clear, no repaint is asked for.
void CFunctionE_SelectArea::ResetSelect(IFunctionModuleInfo* pInfo) {
  RECT dirty = {0, 0, 0, 0};
  if (!pInfo->GetGraphicWnd()->GetDraw()->ClearSelection(pInfo->GetGraphicData(), &dirty)) return;
  pInfo->GetGraphicWnd()->Invalidate(&dirty, TRUE);
}
