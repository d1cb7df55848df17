// The colour list: colours per cell and their drawing.
#include <gdi/DC.h>
#include <strakel/CustomListCtrl.h>
#include <ui/CmdTarget.h>

namespace {

// Keeps one colour array per column and draws the cells of such columns as a colour sample
// followed by its hex text. SetItemColor creates the arrays as needed and repaints the cell;
// OnCustomDraw asks the control for notices down to single cells and hands those with colours to
// DrawColorCell. White is returned where no colour is stored.
constexpr COLORREF kNoColor = RGB(255, 255, 255);

}  // namespace

BEGIN_MESSAGE_MAP(CCustomListCtrl, CListCtrl)
ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

CCustomListCtrl::CCustomListCtrl() = default;

CCustomListCtrl::~CCustomListCtrl() {
  m_arColumnColors.clear();
  DestroyWindow();
}

void CCustomListCtrl::SetItemColor(int nRow, int nColumn, COLORREF crColor) {
  if (nRow < 0 || nColumn < 0) return;
  // Setting column 3 first leaves columns 0 to 2 as null pointers, which HasColors treats as
  // having no colours.
  if (static_cast<size_t>(nColumn) >= m_arColumnColors.size()) m_arColumnColors.resize(nColumn + 1);
  auto& pColors = m_arColumnColors[nColumn];
  if (!pColors) pColors = std::make_unique<CDWordArray>();
  pColors->SetAtGrow(nRow, crColor);
  CRect rc;
  if (GetSafeHwnd() != nullptr && GetSubItemRect(nRow, nColumn, LVIR_BOUNDS, rc)) InvalidateRect(&rc, FALSE);
}

COLORREF CCustomListCtrl::GetItemColor(int nRow, int nColumn) const {
  if (nRow < 0 || !HasColors(nColumn)) return kNoColor;
  const CDWordArray& colors = *m_arColumnColors[nColumn];
  return nRow < colors.GetSize() ? colors[nRow] : kNoColor;
}

CString CCustomListCtrl::ColorText(COLORREF crColor) {
  CString sText;
  // RGB(255, 128, 0) gives "ff;80;00".
  sText.Format("%.2x;%.2x;%.2x", GetRValue(crColor), GetGValue(crColor), GetBValue(crColor));
  return sText;
}

bool CCustomListCtrl::HasColors(int nColumn) const {
  return nColumn >= 0 && static_cast<size_t>(nColumn) < m_arColumnColors.size() && m_arColumnColors[nColumn];
}

void CCustomListCtrl::OnCustomDraw(NMHDR* pHdr, LRESULT* pResult) {
  auto* pDraw = reinterpret_cast<NMLVCUSTOMDRAW*>(pHdr);
  *pResult = CDRF_DODEFAULT;
  const DWORD dwStage = pDraw->nmcd.dwDrawStage;
  // The control reports single cells only if asked at both stages, first for the list and then for
  // the row.
  if (dwStage == CDDS_PREPAINT || dwStage == CDDS_ITEMPREPAINT) {
    *pResult = CDRF_NOTIFYSUBITEMDRAW;
    return;
  }
  if (dwStage != (CDDS_ITEMPREPAINT | CDDS_SUBITEM) || !HasColors(pDraw->iSubItem)) return;
  // The default drawing is skipped afterwards, or it would paint over the sample.
  DrawColorCell(CDC::FromHandle(pDraw->nmcd.hdc), static_cast<int>(pDraw->nmcd.dwItemSpec), pDraw->iSubItem);
  *pResult = CDRF_SKIPDEFAULT;
}

void CCustomListCtrl::DrawColorCell(CDC* pDC, int nRow, int nColumn) {
  CRect rect;
  GetSubItemRect(nRow, nColumn, LVIR_BOUNDS, rect);
  const int h = rect.Height();
  const COLORREF crColor = GetItemColor(nRow, nColumn);
  CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
  CBrush brush(crColor);
  CPen* pOldPen = pDC->SelectObject(&pen);
  CBrush* pOldBrush = pDC->SelectObject(&brush);
  // In a row 20 high the sample spans 2 to 18 across, and the text area starts at 20.
  pDC->Rectangle(rect.left + 2, rect.top + 2, rect.left + h - 2, rect.bottom - 4);
  // The old brush and pen go back before the local ones are destroyed at the end of the method.
  pDC->SelectObject(pOldBrush);
  pDC->SelectObject(pOldPen);

  const bool bSelected = (GetItemState(nRow, LVIS_SELECTED) & LVIS_SELECTED) != 0;
  const COLORREF crBack = ::GetSysColor(bSelected ? COLOR_HIGHLIGHT : COLOR_WINDOW);
  const COLORREF crText = ::GetSysColor(bSelected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWFRAME);
  DrawTextA(pDC, ColorText(crColor), crText, crBack, CRect(rect.left + h, rect.top, rect.right, rect.bottom));
}

void CCustomListCtrl::DrawTextA(CDC* pDC, const CString& sText, COLORREF crText, COLORREF crBack, const CRect& rect) {
  pDC->FillSolidRect(&rect, crBack);
  // The background is filled even for an empty text, and leaving here is fine because no font,
  // mode or text colour has been changed yet.
  if (sText.IsEmpty()) return;
  CRect rcText(rect);
  CGdiObject* pOldFont = pDC->SelectStockObject(DEFAULT_GUI_FONT);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF crOldText = pDC->SetTextColor(crText);
  pDC->DrawText(sText, &rcText, DT_SINGLELINE | DT_VCENTER);
  pDC->SetTextColor(crOldText);
  pDC->SetBkMode(nOldMode);
  if (pOldFont != nullptr) pDC->SelectObject(pOldFont);
}
