// Printing of the board view: the board at the print scale on a grid of pages.
#include "res/StagehandResource.h"

#include <IFunctionModuleInfo.h>
#include <IUnitInfo.h>
#include <boardkeep/IDraw.h>
#include <common/BoardUnits.h>
#include <common/Saturate.h>
#include <corekit/IZoom.h>
#include <gdi/DC.h>
#include <gdi/Pen.h>
#include <ui/WinApp.h>
#include <stagehand/BaseGraphicView.h>
#include <stagehand/PrintSettingDlg.h>
#include <ui/PrintInfo.h>

#include <algorithm>
#include <climits>

namespace {

constexpr LONG kPrintBand = 2000;  // free board units printed around the board

// Pages of usable length needed to cover a length, rounded up.
LONGLONG PagesFor(LONGLONG nLength, LONGLONG nUsable) {
  // Adding nUsable - 1 before the division rounds up: 2500 over 1000 gives 3499 / 1000 = 3 pages.
  // nUsable must be above zero, which OnBeginPrinting checks before it calls this.
  return std::max<LONGLONG>(1, (nLength + nUsable - 1) / nUsable);
}

// The offset that brings [areaLow, areaHigh] to [boardLow, boardHigh]: their low ends (0), their
// centres (1) or their high ends (2).
LONGLONG AlignOffset(UINT nAlign, LONGLONG boardLow, LONGLONG boardHigh, LONGLONG areaLow, LONGLONG areaHigh) {
  // Any value other than 0 and 2 falls through to centring.
  if (nAlign == 0) return boardLow - areaLow;
  if (nAlign == 2) return boardHigh - areaHigh;
  return (boardLow + boardHigh) / 2 - (areaLow + areaHigh) / 2;
}

}  // namespace

void CBaseGraphicView::BoardPrintRect(CRect& rect) {
  DoGetDrawRect(rect);
  rect.SetRect(SatSub(rect.left, kPrintBand), SatSub(rect.top, kPrintBand), SatAdd(rect.right, kPrintBand),
               SatAdd(rect.bottom, kPrintBand));
}

void CBaseGraphicView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo) {
  // The counts are members and outlive a print job, so they go back to one page first. A board
  // that fits, or a margin that is too large, leaves them at 1.
  m_nPagesAcross = 1;
  m_nPagesDown = 1;
  pInfo->SetMaxPage(1);
  SIZE page = {pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES)};
  m_pPrintZoom->SetClientSize(&page);
  m_pPrintZoom->SetMirrorMode(GetShareZoom()->GetMirrorMode());
  BoardPrintRect(m_rcBoardPrint);
  POINT center = m_rcBoardPrint.CenterPoint();
  // Printer dots per inch times print scale times inches per unit gives the dots for one board
  // unit. The horizontal resolution sets the zoom for both directions.
  m_pPrintZoom->SetZoom(&center, pDC->GetDeviceCaps(LOGPIXELSX) * m_fPrintScale * INCH_PER_UNIT);
  CRect world(0, 0, page.cx, page.cy);
  m_pPrintZoom->DPtoLP(&world);
  // Widened before subtracting, because the distance between two LONG coordinates can exceed a
  // LONG.
  const LONGLONG nBoardWidth = static_cast<LONGLONG>(m_rcBoardPrint.right) - m_rcBoardPrint.left;
  const LONGLONG nBoardHeight = static_cast<LONGLONG>(m_rcBoardPrint.bottom) - m_rcBoardPrint.top;
  const LONGLONG nPageWidth = static_cast<LONGLONG>(world.right) - world.left;
  const LONGLONG nPageHeight = static_cast<LONGLONG>(world.bottom) - world.top;
  // One direction that does not fit is enough to split the job, and the margin then comes off
  // both. With pages 10000 wide and a margin of 500, 9000 stay usable, so a board 20000 wide takes
  // 28999 / 9000 = 3 pages across. A board that fits in both directions gets the full page without
  // a margin.
  if (nPageWidth < nBoardWidth || nPageHeight < nBoardHeight) {
    const LONGLONG nUsableWidth = nPageWidth - 2LL * m_nPageSpace;
    const LONGLONG nUsableHeight = nPageHeight - 2LL * m_nPageSpace;
    if (nUsableWidth <= 0 || nUsableHeight <= 0) {
      // No page would keep any room for the board: nothing is printed.
      CString sText;
      sText.Format(
          StagehandString(IDS_STAGEHAND_PAGE_SPACE_TOO_LARGE),
          m_pInfo->GetUnitInfo()->ValueToString(m_nPageSpace, kCurrentUnit, kUnitDecimals, TRUE, FALSE).GetString());
      AfxMessageBox(sText, MB_OK | MB_ICONEXCLAMATION);
      pInfo->SetMaxPage(0);
      return;
    }
    m_nPagesAcross = PagesFor(nBoardWidth, nUsableWidth);
    m_nPagesDown = PagesFor(nBoardHeight, nUsableHeight);
    // SetMaxPage takes a UINT, so a larger page count is capped rather than cut to its low bits.
    pInfo->SetMaxPage(static_cast<UINT>(std::min<LONGLONG>(PageCount(), UINT_MAX)));
  }
  CView::OnBeginPrinting(pDC, pInfo);
}

CRect CBaseGraphicView::InnerPageRect() {
  CRect inner = m_rcPrintPage;
  // The margin is kept in board units, so its size on paper follows the zoom set in
  // OnBeginPrinting.
  const LONG nSpace = m_pPrintZoom->LPtoDP(m_nPageSpace);
  inner.DeflateRect(nSpace, nSpace);
  return inner;
}

void CBaseGraphicView::OnPrint(CDC* pDC, CPrintInfo* pInfo) {
  // UpdatePrintAlign and InnerPageRect read the page rectangle, and the page number selects the
  // grid cell, so both are stored before the view is aligned.
  m_rcPrintPage = pInfo->m_rectDraw;
  m_nCurPage = pInfo->m_nCurPage;
  UpdatePrintAlign();
  if (PageCount() <= 1) {
    CView::OnPrint(pDC, pInfo);
    return;
  }
  // The board stays inside the margin; the cut lines go on top of it.
  const CRect inner = InnerPageRect();
  const int nSaved = pDC->SaveDC();
  pDC->IntersectClipRect(&inner);
  CView::OnPrint(pDC, pInfo);
  // Restoring lifts the clip before the cut lines are drawn. A clip rectangle excludes its right
  // and bottom edges, so the lines there would otherwise be lost.
  pDC->RestoreDC(nSaved);
  DrawCutLines(pDC, inner);
}

void CBaseGraphicView::DrawCutLines(CDC* pDC, const CRect& inner) {
  // Page numbers start at 1 and run along a row before going down: with 3 pages across, page 5 is
  // row 1, column 1, both counted from 0.
  const LONGLONG nRow = (m_nCurPage - 1) / m_nPagesAcross;
  const LONGLONG nColumn = (m_nCurPage - 1) % m_nPagesAcross;
  CPen pen(PS_DOT, 1, RGB(0, 0, 0));
  CPen* pOldPen = pDC->SelectObject(&pen);
  auto line = [pDC](int x1, int y1, int x2, int y2) {
    pDC->MoveTo(x1, y1);
    pDC->LineTo(x2, y2);
  };
  // An edge gets a line only where another page adjoins it, so the outer border of the grid stays
  // unmarked.
  if (nRow > 0) line(inner.left, inner.top, inner.right, inner.top);
  if (nRow < m_nPagesDown - 1) line(inner.left, inner.bottom, inner.right, inner.bottom);
  if (nColumn > 0) line(inner.left, inner.top, inner.left, inner.bottom);
  if (nColumn < m_nPagesAcross - 1) line(inner.right, inner.top, inner.right, inner.bottom);
  // The old pen goes back before the local pen is destroyed, since a pen must not be deleted while
  // selected.
  pDC->SelectObject(pOldPen);
}

void CBaseGraphicView::UpdatePrintAlign() {
  // SetAlign can arrive before a page rectangle is known; the alignment is then only stored, and
  // OnPrint applies it later.
  if (m_rcPrintPage.IsRectEmpty()) return;
  const bool bSeveral = PageCount() > 1;
  CRect page = bSeveral ? InnerPageRect() : m_rcPrintPage;
  m_pPrintZoom->DPtoLP(&page);
  LONGLONG nLeft = page.left;
  LONGLONG nRight = page.right;
  LONGLONG nLow = page.top;
  LONGLONG nHigh = page.bottom;
  if (bSeveral) {
    // The page grid around the current page: columns run from smaller x unless x is mirrored
    // (modes 1 and 2), rows from larger y unless y runs down the page (modes 2 and 3).
    const LONGLONG w = nRight - nLeft;
    const LONGLONG h = nHigh - nLow;
    const LONGLONG nRow = (m_nCurPage - 1) / m_nPagesAcross;
    const LONGLONG nColumn = (m_nCurPage - 1) % m_nPagesAcross;
    const UINT nMode = m_pPrintZoom->GetMirrorMode();
    const bool bFromLargerX = nMode != 0 && nMode != 3;
    const bool bFromSmallerY = nMode == 2 || nMode == 3;
    const LONGLONG nBefore = bFromLargerX ? m_nPagesAcross - nColumn - 1 : nColumn;
    const LONGLONG nBelow = bFromSmallerY ? nRow : m_nPagesDown - nRow - 1;
    // The area grows from the current page to the whole grid, so the board is aligned to all pages
    // together. The view still stands where the last page left it: with pages 1000 wide,
    // unmirrored and aligned at 0 on a board starting at 0, page 2 finds the view at 0 to 1000,
    // gets nLeft = -1000 and so dx = 1000, which moves the view on to 1000 to 2000.
    nLeft -= nBefore * w;
    nRight += (m_nPagesAcross - 1 - nBefore) * w;
    nLow -= nBelow * h;
    nHigh += (m_nPagesDown - 1 - nBelow) * h;
  }
  BoardPrintRect(m_rcBoardPrint);
  // The offset is relative to the present view, so a repeated call for the same page finds nothing
  // left to move.
  const LONGLONG dx = AlignOffset(m_nHAlign, m_rcBoardPrint.left, m_rcBoardPrint.right, nLeft, nRight);
  // Vertically 0 means the larger-y edges, so the ends are swapped.
  const LONGLONG dy = -AlignOffset(m_nVAlign, -static_cast<LONGLONG>(m_rcBoardPrint.bottom),
                                   -static_cast<LONGLONG>(m_rcBoardPrint.top), -nHigh, -nLow);
  if (dx == 0 && dy == 0) return;
  POINT offset = {SatLong(dx), SatLong(dy)};
  m_pPrintZoom->OffsetView(&offset);
}

void CBaseGraphicView::SetAlign(UINT nAlign, BOOL bHorizontal) {
  (bHorizontal ? m_nHAlign : m_nVAlign) = nAlign;
  UpdatePrintAlign();
}

UINT CBaseGraphicView::GetAlign(BOOL bHorizontal) {
  return bHorizontal ? m_nHAlign : m_nVAlign;
}

BOOL CBaseGraphicView::SetPrintScale() {
  IUnitInfo* pUnit = m_pInfo->GetUnitInfo();
  CPrintSettingDlg dialog(this);
  dialog.m_pUnitInfo = pUnit;
  dialog.m_dScale = m_fPrintScale;
  dialog.m_dPageSpace = m_nPageSpace / pUnit->GetUnitScale(static_cast<UINT>(-1));
  dialog.m_bPrintColor = m_pDraw->GetColorPrint();
  // Cancelling returns before any member or the colour setting is changed.
  if (dialog.DoModal() != IDOK) return FALSE;
  // The new scale reaches m_pPrintZoom only in OnBeginPrinting, which also counts the pages again.
  m_fPrintScale = dialog.m_dScale;
  m_nPageSpace = pUnit->ValueFromUnit(dialog.m_dPageSpace, static_cast<UINT>(-1));
  m_pDraw->SetColorPrint(dialog.m_bPrintColor);
  AfxMessageBox(StagehandString(IDS_STAGEHAND_PRINT_APPLY), MB_OK | MB_ICONINFORMATION);
  return TRUE;
}
