// The lines of the output pane and the moves of the board view to what they point at.
#include "OutputListBox.h"

#include <IFunctionModuleInfo.h>
#include <IGraphicWnd.h>
#include <boardkeep/IDraw.h>
#include <boardkeep/IFeature.h>
#include <boardkeep/IGraphicData.h>
#include <boardkeep/ILayer.h>
#include <boardkeep/ILayerList.h>
#include <corekit/IMath.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <gdi/Font.h>
#include <gdi/GdiApi.h>

#include <algorithm>

namespace {

/// How far a feature's rectangle grows on every side when the view fits it: 0.2 inch.
constexpr LONG kFitMargin = 20000;

// Integer division drops the half: edges 10 and 15 give 12.
POINT CenterOf(const RECT& rc) {
  return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

}  // namespace

// A target owns one reference to its layer and one to its feature, taken here and given back by
// FreeTarget. Both pointers must be non-null, which OutputText checks before calling.
OUTPUT_ITEM* NewFeatureTarget(ILayer* pLayer, IFeature* pFeature) {
  auto* pItem = new OUTPUT_ITEM;
  pItem->nKind = OUTPUT_FEATURE;
  pItem->pLayer = pLayer;
  pItem->pFeature = pFeature;
  pLayer->AddRef();
  pFeature->AddRef();
  return pItem;
}

OUTPUT_ITEM* NewPositionTarget(ILayer* pLayer, const POINT& pt) {
  auto* pItem = new OUTPUT_ITEM;
  pItem->nKind = OUTPUT_POSITION;
  pItem->pLayer = pLayer;
  pItem->pt = pt;
  // The layer is optional for a position, and FreeTarget makes the same null test before releasing
  // it.
  if (pLayer != nullptr) pLayer->AddRef();
  return pItem;
}

OUTPUT_ITEM* NewNetTarget(int nNet) {
  auto* pItem = new OUTPUT_ITEM;
  pItem->nKind = OUTPUT_NET;
  pItem->nNet = nNet;
  return pItem;
}

void FreeTarget(OUTPUT_ITEM* pItem) {
  if (pItem == nullptr) return;
  if (pItem->pFeature != nullptr) pItem->pFeature->Release();
  if (pItem->pLayer != nullptr) pItem->pLayer->Release();
  delete pItem;
}

BOOL IsUsableFeature(const OUTPUT_ITEM* pItem) {
  // The target itself holds one reference, so a count of 1 means that nothing else holds the
  // feature any more. The object can still be read, but browsing, marking and selecting skip it.
  return pItem != nullptr && pItem->nKind == OUTPUT_FEATURE && pItem->pFeature != nullptr &&
         pItem->pFeature->GetRefCount() > 1;
}

BOOL COutputListBox::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  // LBS_HASSTRINGS makes the owner-drawn box keep the text, which GetText needs for drawing,
  // measuring and saving.
  return CListBox::Create(dwStyle | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, rect, pParentWnd, nID);
}

int COutputListBox::AddLine(const char* pszText, OUTPUT_ITEM* pItem) {
  const int nIndex = AddString(pszText != nullptr ? pszText : "");
  // AddString returns a negative value on failure. The target is freed here, so the caller must
  // not touch pItem after the call, whatever the result.
  if (nIndex < 0) {
    FreeTarget(pItem);
    return nIndex;
  }
  SetItemDataPtr(nIndex, pItem);
  return nIndex;
}

OUTPUT_ITEM* COutputListBox::GetTarget(int nIndex) const {
  // Null therefore means either a plain text line or an index out of range, such as the -1 of an
  // empty selection.
  if (nIndex < 0 || nIndex >= GetCount()) return nullptr;
  return static_cast<OUTPUT_ITEM*>(GetItemDataPtr(nIndex));
}

void COutputListBox::DeleteLine(int nIndex) {
  if (nIndex < 0 || nIndex >= GetCount()) return;
  // The target goes before the string, because after DeleteString the same index belongs to the
  // next line.
  FreeTarget(GetTarget(nIndex));
  DeleteString(static_cast<UINT>(nIndex));
}

void COutputListBox::DeleteAllLines() {
  const int nCount = GetCount();
  // ResetContent drops only the strings and the stored pointers, so the targets have to be freed
  // before it.
  for (int i = 0; i < nCount; ++i) FreeTarget(GetTarget(i));
  ResetContent();
}

COLORREF COutputListBox::GetLineColor(int nIndex) const {
  const OUTPUT_ITEM* pItem = GetTarget(nIndex);
  // Net and position lines count as live without a check. A feature line falls back to the normal
  // text colour once its feature is no longer usable.
  const BOOL bLive = pItem != nullptr && (pItem->nKind != OUTPUT_FEATURE || IsUsableFeature(pItem));
  return bLive ? RGB(0, 128, 0) : ::GetSysColor(COLOR_WINDOWTEXT);
}

void COutputListBox::DrawItem(LPDRAWITEMSTRUCT lpDis) {
  // An item ID of -1 is what an empty list box sends. Changes of focus alone are skipped, as
  // nothing drawn here depends on the focus.
  if (static_cast<int>(lpDis->itemID) < 0 || (lpDis->itemAction & (ODA_DRAWENTIRE | ODA_SELECT)) == 0) return;
  CDC* pDC = lpDis->pDC;
  const int nIndex = static_cast<int>(lpDis->itemID);
  const BOOL bEnabled = IsWindowEnabled() && (lpDis->itemState & ODS_DISABLED) == 0;
  COLORREF crText = bEnabled ? GetLineColor(nIndex) : RGB(128, 128, 128);
  COLORREF crBack = ::GetSysColor(COLOR_WINDOW);
  if (bEnabled && (lpDis->itemState & ODS_SELECTED) != 0) {
    crText = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    crBack = ::GetSysColor(COLOR_HIGHLIGHT);
  }
  CFont* pOldFont = m_pFont != nullptr ? pDC->SelectObject(m_pFont) : nullptr;
  CString sText;
  GetText(nIndex, sText);
  const CRect rc(lpDis->rcItem);
  const int nTextHeight = pDC->GetTextExtent("Ag", 2).cy;
  // The text is centred in the row: height 20 with text 14 high starts 3 pixels down. Text taller
  // than the row starts at its top edge.
  const int nTop = rc.top + std::max(0, (rc.Height() - nTextHeight) / 2);
  pDC->SetTextColor(crText);
  pDC->SetBkColor(crBack);
  // ETO_OPAQUE fills the whole row with the background colour in the same call, which also wipes
  // an earlier highlight.
  pDC->ExtTextOut(rc.left, nTop, ETO_OPAQUE, &rc, sText, nullptr);
  if (pOldFont != nullptr) pDC->SelectObject(pOldFont);
}

void COutputListBox::OnLButtonDblClk(UINT nFlags, CPoint point) {
  BOOL bOutside = TRUE;
  const UINT nIndex = ItemFromPoint(point, bOutside);
  // ItemFromPoint names the nearest line even for a point below the last one, so without this test
  // a double click on empty space would move the view.
  if (!bOutside) GoToLine(static_cast<int>(nIndex));
  CListBox::OnLButtonDblClk(nFlags, point);
}

ILayerList* COutputListBox::GetLayerList() const {
  IGraphicData* pData = m_pInfo != nullptr ? m_pInfo->GetGraphicData() : nullptr;
  return pData != nullptr ? pData->GetLayerList() : nullptr;
}

void COutputListBox::GoToLine(int nIndex) {
  const OUTPUT_ITEM* pItem = GetTarget(nIndex);
  // GoToPosition uses m_pInfo without testing it and relies on this check.
  if (pItem == nullptr || m_pInfo == nullptr) return;
  switch (pItem->nKind) {
    case OUTPUT_FEATURE:
      if (IsUsableFeature(pItem))
        MoveToFeature(GetLayerList(), m_pInfo->GetGraphicWnd(), m_bCloseOtherLayer, pItem->pLayer, pItem->pFeature,
                      m_bSetFocusFeature, m_bPanOnly);
      break;
    case OUTPUT_NET: MoveToNet(pItem->nNet); break;
    case OUTPUT_POSITION: GoToPosition(*pItem); break;
    default: break;
  }
}

void COutputListBox::GoToPosition(const OUTPUT_ITEM& item) {
  IGraphicWnd* pView = m_pInfo->GetGraphicWnd();
  if (pView == nullptr) return;
  // The result is ignored: if the layer has left the list, the view still moves to the point.
  if (item.pLayer != nullptr) ActivateLayer(GetLayerList(), pView, item.pLayer, m_bCloseOtherLayer);
  POINT pt = item.pt;
  pView->MoveToXY(&pt);
}

BOOL COutputListBox::ActivateLayer(ILayerList* pLayers, IGraphicWnd* pView, ILayer* pLayer, BOOL bCloseOther) {
  // A target's reference can keep a layer alive after it has left the list, so membership is
  // checked before anything is changed.
  if (pLayers == nullptr || pLayer == nullptr || pLayers->IndexOf(pLayer) < 0) return FALSE;
  BOOL bShownChanged = FALSE;
  BOOL bCurrentChanged = FALSE;
  const int nCount = pLayers->GetLayerCount();
  for (int i = 0; i < nCount; ++i) {
    ILayer* p = pLayers->GetLayer(i);
    const BOOL bTarget = p == pLayer;
    // Without bCloseOther only the target layer can change, from hidden to shown; with it, the
    // other visible layers are hidden too. Comparing first leaves the flags FALSE when everything
    // is already as wanted.
    if ((bCloseOther || bTarget) && (p->IsVisible() != 0) != bTarget) {
      p->SetVisible(bTarget);
      bShownChanged = TRUE;
    }
    if ((p->IsCurrent() != 0) != bTarget) {
      p->SetCurrent(bTarget);
      bCurrentChanged = TRUE;
    }
  }
  // Listeners are told once, after the loop, when exactly the target layer is current.
  if (bShownChanged || bCurrentChanged) pLayers->NotifyCallBacks(nullptr);
  if (bShownChanged && pView != nullptr) pView->Invalidate(nullptr, FALSE);
  return TRUE;
}

void COutputListBox::MoveToFeature(ILayerList* pLayers, IGraphicWnd* pView, int bCloseOther, ILayer* pLayer,
                                   IFeature* pFeature, int bSetFocus, int bPanOnly) {
  // A value of -1 stands for the user's option; 0 or 1 from the caller overrides it.
  if (bCloseOther == -1) bCloseOther = m_bCloseOtherLayer;
  if (bSetFocus == -1) bSetFocus = m_bSetFocusFeature;
  if (bPanOnly == -1) bPanOnly = m_bPanOnly;
  if (pView == nullptr || pFeature == nullptr || !ActivateLayer(pLayers, pView, pLayer, bCloseOther)) return;
  CRect rc;
  pFeature->GetRect(&rc, pLayer);
  if (bSetFocus) pView->SetFocusFeature(pFeature, pLayer, TRUE);
  if (!bPanOnly) {
    // The margin goes on a copy, so rc keeps the feature's own bounds. A rectangle from 0 to 10000
    // is fitted as -20000 to 30000.
    CRect fit = rc;
    fit.InflateRect(kFitMargin, kFitMargin);
    if (IZoom* pZoom = pView->GetZoom()) pZoom->SetViewRect(&fit);
  }
  pView->Invalidate(nullptr, FALSE);
  POINT center = CenterOf(rc);
  pView->MoveToXY(&center);
  pView->RefreshPreviewWnd(FALSE, nullptr);
}

void COutputListBox::MoveToNet(int nNet) {
  IGraphicWnd* pView = m_pInfo != nullptr ? m_pInfo->GetGraphicWnd() : nullptr;
  IDraw* pDraw = pView != nullptr ? pView->GetDraw() : nullptr;
  if (pDraw == nullptr) return;
  // Mode and net are set only when they differ from the present ones.
  if (pDraw->GetBrowseNetMode() != 1) pDraw->SetBrowseNetMode(1);
  if (pDraw->GetBrowseNet() != nNet) pDraw->SetBrowseNet(nNet);
  CRect extent;
  IGraphicData* pData = m_pInfo->GetGraphicData();
  // Without a usable extent there is no centre to move to, so the whole view is shown.
  if (pData == nullptr || !pDraw->GetDrawRect(pData, &extent) || extent.IsRectEmpty()) {
    pView->ZoomHome();
    return;
  }
  POINT center = CenterOf(extent);
  pView->MoveToXY(&center);
  IZoom* pZoom = pView->GetZoom();
  if (pZoom == nullptr) return;
  CRect visible;
  // The visible area is read after the move, so it describes the view as now centred on the net.
  pZoom->GetClientRect(&visible);
  pZoom->DPtoLP(&visible);
  // The conversion can turn the rectangle upside down when the logical y axis points up, so it is
  // put in order before the comparison.
  visible.NormalizeRect();
  if (!IMath::RectInRect(&visible, &extent)) pView->ZoomHome();
}
